#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The native programs the web tests compare with: kmolecon-utf8 at $1 and
# the amounts test beside it. Where they are missing from the source tree's
# own native build ($2/build/native), they are built there with the native
# preset; anywhere else, the test fails and says what to build.
set -euo pipefail
kmolecon=$1
source_dir=$2
native_build=$(dirname "$(dirname "$kmolecon")")
amounts=$native_build/tests/engine/amounts_strtod_test
if [ -x "$kmolecon" ] && [ -x "$amounts" ]; then
  echo "native reference: $kmolecon"
  exit 0
fi
if [ "$(realpath -m "$native_build")" != "$(realpath -m "$source_dir/build/native")" ]; then
  echo "missing: $kmolecon and $amounts; build them in $native_build" >&2
  exit 1
fi
echo "building the native reference in $native_build"
cd "$source_dir"
cmake --preset native >/dev/null
cmake --build --preset native --target kmolecon-utf8 amounts_strtod_test
[ -x "$kmolecon" ] && [ -x "$amounts" ]
