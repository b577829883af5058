# SPDX-License-Identifier: MIT
# Install rules for the console programs, their man pages and the example
# batch file (component "programs"), and Debian packages built by
# `cpack -G DEB`: kmole with the programs, and, as Debian splits a library,
# libkmole2 with the shared library and libkmole-dev with the header, the
# static library and the pkg-config and CMake files (components "library"
# and "development", engine/CMakeLists.txt). Each package carries the
# licence as its copyright file and a changelog.Debian.gz.
# Windows builds are packaged by WindowsPackage.cmake instead, the web page
# by WebPackage.cmake.
if(WIN32 OR EMSCRIPTEN)
  return()
endif()
include(${PROJECT_SOURCE_DIR}/cmake/KmoleInstall.cmake)

# ---- the programs -------------------------------------------------------
# On Linux the command kmolecon prints UTF-8: it is the kmolecon-utf8 build
# target, and kmolecon-utf8 stays a link to it for the scripts that call it
# by that name. The code-page-866 program (the kmolecon target), for
# DOS-style files and terminals, is kmolecon-cp866.
# install(PROGRAMS) renames but does not strip as install(TARGETS) does:
# `cmake --install --strip` and cpack ask for it with CMAKE_INSTALL_DO_STRIP.
function(kmole_install_program target name)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME ${name} COMPONENT programs)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\")
    endif()" COMPONENT programs)
endfunction()
kmole_install_program(kmolecon-utf8 kmolecon)
install(CODE "file(CREATE_LINK kmolecon
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kmolecon-utf8\" SYMBOLIC)"
  COMPONENT programs)
kmole_man_page(${PROJECT_SOURCE_DIR}/docs/kmolecon.1 programs kmolecon-utf8)
if(TARGET kmolecon)
  kmole_install_program(kmolecon kmolecon-cp866)
  kmole_man_page(${PROJECT_SOURCE_DIR}/docs/kmolecon-cp866.1 programs)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/examples/reactions.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT programs)

# ---- the Debian packages ------------------------------------------------
# The maintainer named in the packages and their changelog. Debian's tools
# take the packager from DEBFULLNAME and DEBEMAIL; without them, the team.
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(maintainer "The K_MOLE team <kmole-team@users.noreply.github.com>")
endif()
set(KMOLE_MAINTAINER "${maintainer}" CACHE STRING
  "Maintainer of the Debian packages, as \"Name <address>\"")
# The packages' version: the project's version with Debian revision 1.
set(KMOLE_DEB_VERSION ${PROJECT_VERSION}-1)

set(packages kmole)
set(components programs)
if(TARGET kmole_shared)
  list(APPEND packages libkmole${PROJECT_VERSION_MAJOR} libkmole-dev)
  list(APPEND components library development)
endif()
if(KMOLE_PYTHON_PACKAGE)
  list(APPEND packages python3-kmole)
  list(APPEND components python)
endif()

# The licence in Debian's machine-readable copyright format: its copyright
# line, then the text of the licence (the MIT licence, Debian's "Expat"),
# every line indented by one space and empty lines written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n+" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
file(WRITE ${PROJECT_BINARY_DIR}/deb/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: K_MOLE

Files: *
Copyright: ${holder}
License: Expat
 ${licence}
")

# changelog.Debian.gz from cmake/debian/changelog.in (its first line, the
# SPDX line, left out), compressed as Debian wants it.
file(READ ${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in changelog)
string(REGEX REPLACE "^#[^\n]*\n" "" changelog "${changelog}")
string(CONFIGURE "${changelog}" changelog @ONLY)
file(WRITE ${PROJECT_BINARY_DIR}/deb/changelog.Debian.new "${changelog}")
file(COPY_FILE ${PROJECT_BINARY_DIR}/deb/changelog.Debian.new
  ${PROJECT_BINARY_DIR}/deb/changelog.Debian ONLY_IF_DIFFERENT)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/deb/changelog.Debian.gz
  COMMAND gzip -9nkf changelog.Debian
  DEPENDS ${PROJECT_BINARY_DIR}/deb/changelog.Debian
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/deb
  VERBATIM)
add_custom_target(deb_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/deb/changelog.Debian.gz)

# lintian asks the first upload of a package to Debian to close the bug
# that announced it; these packages are not uploaded there, so each one
# says so with an override.
foreach(package component IN ZIP_LISTS packages components)
  install(FILES ${PROJECT_BINARY_DIR}/deb/copyright ${PROJECT_BINARY_DIR}/deb/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  file(WRITE ${PROJECT_BINARY_DIR}/deb/${package}.overrides
"# Built from the project's own tree, not uploaded to Debian: no bug to close.
${package}: initial-upload-closes-no-bugs
")
  install(FILES ${PROJECT_BINARY_DIR}/deb/${package}.overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
    COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME "kmole")
set(CPACK_PACKAGE_VENDOR "K_MOLE")
set(CPACK_PACKAGE_CONTACT "${KMOLE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE "kmole")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${components})
# Each package's description begins with a synopsis of its own (its first
# line); an empty common summary keeps cpack from putting one above them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME "kmole")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "chemical equation balancer for the console
kmolecon balances chemical reaction equations written without
coefficients, typed or read from a batch file, and prints them with
whole-number coefficients that conserve every element and the charge, or
one short message in Russian saying why it cannot. It writes UTF-8;
kmolecon-cp866 is the same program writing code page 866, for DOS-style
files and terminals.")
if(TARGET kmole_shared)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME "libkmole${PROJECT_VERSION_MAJOR}")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION "libs")
  set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "chemical equation balancer library
libkmole balances chemical reaction equations for other programs: one
call turns an equation written without coefficients into the balanced
equation, or into one message in Russian (UTF-8) saying why it cannot.
.
This package holds the shared library.")
  # The library's own control files: shlibs, naming the package that
  # provides libkmole.so.2 to the packages linked with it, and a trigger
  # that has ldconfig run once at the end of dpkg's run.
  file(WRITE ${PROJECT_BINARY_DIR}/deb/shlibs
    "libkmole ${PROJECT_VERSION_MAJOR} libkmole${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION})\n")
  file(WRITE ${PROJECT_BINARY_DIR}/deb/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/deb/shlibs ${PROJECT_BINARY_DIR}/deb/triggers)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "libkmole-dev")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libkmole${PROJECT_VERSION_MAJOR} (= ${KMOLE_DEB_VERSION})")
  set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "chemical equation balancer library - development files
libkmole balances chemical reaction equations for other programs: one
call turns an equation written without coefficients into the balanced
equation, or into one message in Russian (UTF-8) saying why it cannot.
.
This package holds what programs are built with: the header kmole.h, the
static library, the manual page kmole(3), and the pkg-config and CMake
package files.")
endif()
if(KMOLE_PYTHON_PACKAGE)
  # The extension is built for the machine's python3 (its version in the
  # extension's name); the engine is linked into it, not libkmole.
  execute_process(COMMAND ${KMOLE_PYTHON_EXECUTABLE} -c
      "import sys; print('%d.%d' % sys.version_info[:2]); print('%d.%d' % (sys.version_info[0], sys.version_info[1] + 1))"
    OUTPUT_VARIABLE python_versions OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" python_versions "${python_versions}")
  list(GET python_versions 0 python_this)
  list(GET python_versions 1 python_next)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-kmole")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${python_this}), python3 (<< ${python_next})")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "chemical equation balancer for Python
kmole balances chemical reaction equations from Python with the engine of
kmolecon: kmole.balance('H2+O2=H2O') gives the balanced equation, its
sides, coefficients, check and molar masses, or raises kmole.BalanceError
with the engine's message. It also gives oxidation states, the electron
balance, completion in acidic or basic solution and the family of balances
of an equation with infinitely many.")
endif()
# dpkg-shlibdeps (package dpkg-dev) works out the library dependencies;
# without it they are named by hand. For libkmole2 it is run by
# cmake/debian/shlibdeps.cmake.in instead of cpack.
find_program(KMOLE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KMOLE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(TARGET kmole_shared)
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS OFF)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/shlibdeps.cmake.in
      ${PROJECT_BINARY_DIR}/deb/shlibdeps.cmake.in @ONLY)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/deb/shlibdeps.cmake
      INPUT ${PROJECT_BINARY_DIR}/deb/shlibdeps.cmake.in)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/deb/shlibdeps.cmake)
  endif()
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
