# SPDX-License-Identifier: MIT
# Writes the page's one script: the module and the page's scripts one after
# another, in the order they depend on each other, under one "use strict".
#   cmake -DOUT=file -DFILES="a.js|b.js|..." -P make_bundle.cmake
# One file instead of one a script: a page opened from disk fetches its scripts one
# at a time, each waiting for the one before, and those waits were most of
# the time the page took to open.
string(REPLACE "|" ";" FILES "${FILES}")
set(bundle "'use strict';\n// kmole-page.js - made by the build from:")
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME)
  string(APPEND bundle " ${name}")
endforeach()
string(APPEND bundle "\n")
foreach(file IN LISTS FILES)
  file(READ ${file} text)
  string(APPEND bundle "${text}\n")
endforeach()
file(WRITE ${OUT}.new "${bundle}")
file(RENAME ${OUT}.new ${OUT})
