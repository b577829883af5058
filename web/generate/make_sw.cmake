# SPDX-License-Identifier: MIT
# Writes the service worker with a cache name made from the contents of the
# site's files, so that a new build replaces the old cache:
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -P make_sw.cmake
set(hashes "")
foreach(file index.html kmole-page.js style.css
             manifest.webmanifest
             icon-192.png icon-512.png)
  file(MD5 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(MD5 KMOLE_SITE_HASH "${hashes}")
string(SUBSTRING ${KMOLE_SITE_HASH} 0 16 KMOLE_SITE_HASH)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
