#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/test.sh

Sets up a fresh Debian machine (scripts/setup.sh, as root), builds
everything and runs every test: the Linux build, the Windows programs
cross-built and run under Wine, the web page, the same suite under the
sanitizers, the fuzz targets for a bounded time, valgrind memcheck and the
gigabyte memory check. Ends with a clear PASS or FAIL line and a matching
exit code. Takes no arguments; this is what CI runs.

Example:
  sudo scripts/test.sh
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

status=0
step() {
  echo "==== $*"
  if ! "$@"; then echo "==== FAILED: $*"; status=1; fi
}

step cmake --preset native
step cmake --build --preset native
step ctest --preset native

# The Windows programs, cross-built with MinGW-w64 and run under Wine;
# kmolecon.exe is compared with the native kmolecon built above.
step cmake --preset mingw -DKMOLE_NATIVE_KMOLECON="$PWD/build/native/console/kmolecon"
step cmake --build --preset mingw
step ctest --preset mingw

# The web page: the engine and the batch loop compiled to WebAssembly, the
# module compared with the native kmolecon-utf8 under node, and the page
# driven in headless Chromium.
step cmake --preset web -DKMOLE_NATIVE_KMOLECON_UTF8="$PWD/build/native/console/kmolecon-utf8"
step cmake --build --preset web
step ctest --preset web

# Robustness: the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target for a bounded time, valgrind
# memcheck over the console's end-to-end cases, and flat memory on a
# gigabyte batch file.
step cmake --preset sanitize
step cmake --build --preset sanitize
step ctest --preset sanitize
step bash scripts/fuzz.sh bounded 60
step cmake --preset native -B build/valgrind -DKMOLE_VALGRIND=ON -DKMOLE_BENCH=OFF
step cmake --build build/valgrind -j2 --target kmolecon-utf8_e2e_test \
  engine_hostile_test batch_hostile_test
step ctest --test-dir build/valgrind -L valgrind -j2 --output-on-failure
step bash scripts/memory-check.sh build/native/console/kmolecon-utf8

if [ "$status" -eq 0 ]; then echo "PASS: all tests"; else echo "FAIL: see the failed steps above"; fi
exit "$status"
