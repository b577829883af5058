# Install rules for the console programs, their man page and the example
# batch file, and a Debian package of them built by `cpack -G DEB`.
# Windows builds are packaged by WindowsPackage.cmake instead, the web page
# by WebPackage.cmake.
if(WIN32 OR EMSCRIPTEN)
  return()
endif()
include(GNUInstallDirs)

set(_kmole_console_programs kmolecon-utf8)
if(TARGET kmolecon)
  list(APPEND _kmole_console_programs kmolecon)
endif()
install(TARGETS ${_kmole_console_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/kmolecon.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# kmolecon-utf8(1) is the same page.
install(CODE "file(CREATE_LINK kmolecon.1
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/kmolecon-utf8.1\"
  SYMBOLIC)")
install(FILES ${PROJECT_SOURCE_DIR}/examples/reactions.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME "kmole")
set(CPACK_PACKAGE_VENDOR "K_MOLE")
set(CPACK_PACKAGE_CONTACT "K_MOLE <kmole@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chemical equation balancer (console programs)")
set(CPACK_PACKAGE_DESCRIPTION
  "kmolecon balances chemical reaction equations written without coefficients\n\
and prints them with whole-number coefficients, or one short message in\n\
Russian saying why it cannot. kmolecon-utf8 is the same program with its\n\
texts in UTF-8, for Linux terminals.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
# dpkg-shlibdeps (package dpkg-dev) works out the library dependencies;
# without it they are named by hand.
find_program(KMOLE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KMOLE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
