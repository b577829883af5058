# The Windows package: `cpack` in a MinGW build tree makes a .zip with
# kmolewin.exe, kmolecon.exe, the example batch file and a short readme.
# Only the install component "windows" goes into it; the console install
# rules of Packaging.cmake are for the Linux package.
if(NOT WIN32)
  return()
endif()

install(TARGETS kmolewin kmolecon RUNTIME DESTINATION . COMPONENT windows)
install(FILES ${PROJECT_SOURCE_DIR}/examples/reactions.txt DESTINATION . COMPONENT windows)
# The readme with Windows line ends, for Notepad.
configure_file(${PROJECT_SOURCE_DIR}/gui/readme.txt ${CMAKE_BINARY_DIR}/README.txt
  @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION . COMPONENT windows)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME "kmole")
set(CPACK_PACKAGE_VENDOR "K_MOLE")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
