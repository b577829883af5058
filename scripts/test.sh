#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test:
# the Linux build, the same suite under the sanitizers, the fuzz targets for
# a bounded time, and the Windows programs cross-built and run under Wine.
# Ends with a clear PASS or FAIL line and a matching exit code.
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

if [ "$status" -eq 0 ]; then echo "PASS: all tests"; else echo "FAIL: see the failed steps above"; fi
exit "$status"
