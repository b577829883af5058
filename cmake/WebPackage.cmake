# SPDX-License-Identifier: MIT
# The web package: `cpack` in the web build tree makes a .zip of the site,
# ready to open from disk or to put on any static server, with the licence
# beside it as LICENSE.txt. The site is the files the page loads
# (KMOLE_SITE_FILES, web/CMakeLists.txt): the module ships once, in
# kmole-page.js, and not again as the kmole.js that node loads from the build.
if(NOT EMSCRIPTEN)
  return()
endif()

set(kmole_site_files "")
foreach(file IN LISTS KMOLE_SITE_FILES)
  list(APPEND kmole_site_files ${KMOLE_SITE_DIR}/${file})
endforeach()
install(FILES ${kmole_site_files} DESTINATION . COMPONENT web)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT web)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME "kmole")
set(CPACK_PACKAGE_VENDOR "K_MOLE")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME web)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL web)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON) # one folder, kmole-2.0.0-web
include(CPack)
