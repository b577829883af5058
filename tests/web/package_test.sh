#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# package_test.sh BUILD_DIR SITE_DIR WORK_DIR FILE...: runs cpack for the web
# build tree into WORK_DIR and checks that the .zip holds exactly the site's
# FILEs, byte for byte as built in SITE_DIR, and the project's LICENSE as
# LICENSE.txt, among them every file the service worker keeps; and that it
# ships the module once: one file defines
# KmoleModule and holds the WebAssembly, one KmoleFacts, one KmoleBridge,
# and the stand-alone kmole.js, kmole-facts.js and kmole-bridge.js that node
# loads from the build are not in it.
set -euo pipefail
build=$1 site=$2 work=$3
shift 3
[ $# -gt 0 ] || { echo "FAIL: no site files named"; exit 1; }
rm -rf "$work" && mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
zip=$(ls "$work"/*.zip)
mkdir "$work/unpacked" && (cd "$work/unpacked" && cmake -E tar xf "$zip")
top=$(ls "$work/unpacked")
unpacked="$work/unpacked/$top"
names=$(cd "$unpacked" && find . -type f | sort | tr '\n' ' ')
expected=$( (for f in "$@" LICENSE.txt; do echo "./$f"; done) | sort | tr '\n' ' ')
[ "$names" = "$expected" ] || { echo "FAIL: files [$names], expected [$expected]"; exit 1; }
licence="$(cd "$(dirname "$0")/../.." && pwd)/LICENSE"
cmp -s "$licence" "$unpacked/LICENSE.txt" || { echo "FAIL: LICENSE.txt is not LICENSE"; exit 1; }
for f in "$@"; do
  cmp -s "$site/$f" "$unpacked/$f" || { echo "FAIL: $f differs from the built site"; exit 1; }
done
# every file the service worker keeps for offline use ships
cached=$(sed -n '/^var FILES/,/];/p' "$unpacked/sw.js" | grep -o "'[^']*'" | tr -d "'" | grep -v '^\./$')
[ -n "$cached" ] || { echo "FAIL: no file list in sw.js"; exit 1; }
for f in $cached; do
  [ -f "$unpacked/$f" ] || { echo "FAIL: sw.js keeps $f, which does not ship"; exit 1; }
done
for f in kmole.js kmole-facts.js kmole-bridge.js; do
  [ ! -e "$unpacked/$f" ] || { echo "FAIL: $f ships beside kmole-page.js"; exit 1; }
done
for marker in 'var KmoleModule = ' 'data:application/octet-stream;base64,' 'var KmoleFacts = ' 'var KmoleBridge = '; do
  holders=$(cd "$unpacked" && grep -rlF -- "$marker" . | sort | tr '\n' ' ')
  [ "$holders" = "./kmole-page.js " ] || { echo "FAIL: '$marker' in [$holders], expected in kmole-page.js alone"; exit 1; }
done
for marker in 'var KmoleModule = ' 'var KmoleFacts = ' 'var KmoleBridge = '; do
  count=$(grep -oF -- "$marker" "$unpacked/kmole-page.js" | wc -l)
  [ "$count" -eq 1 ] || { echo "FAIL: '$marker' $count times in kmole-page.js"; exit 1; }
done
echo "PASS: $(basename "$zip"): $names"
