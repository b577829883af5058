#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A newcomer's build: `cmake -S . -B DIR && cmake --build DIR` on a machine
# without GoogleTest and Google Benchmark (hidden here from CMake's search)
# configures, leaves the tests and benchmarks out, does not turn warnings into
# errors, and builds programs that balance.
#
#   KMOLE_PRODUCT="K_MOLE 2.0" plain_build_test.sh SOURCE_DIR WORK_DIR
#
# KMOLE_PRODUCT is the product's name, which heads the batch output; the
# build sets it from cmake/KmoleVersion.cmake.
set -euo pipefail
source_dir=$1
work=$2
product=${KMOLE_PRODUCT:?set KMOLE_PRODUCT to the product name}
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
cmake -S "$source_dir" -B "$work" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  > "$work.configure.log" 2>&1 || { cat "$work.configure.log"; fail "configure failed"; }
cmake --build "$work" -j2 > "$work.build.log" 2>&1 || { tail -40 "$work.build.log"; fail "build failed"; }

grep -q 'KMOLE_TESTS: GTest not found, left out' "$work.configure.log" || fail "no word that the tests are left out"
[ ! -e "$work/tests" ] || fail "tests configured without GoogleTest"
[ ! -e "$work/bench" ] || fail "benchmarks configured without Google Benchmark"
if grep -rq --include=flags.make -e -Werror "$work"; then fail "-Werror on by default"; fi

out=$(echo 'H2+O2=H2O' | "$work/console/kmolecon-utf8" -b/dev/stdin)
expected="$product"$'\nINPUT FILE:/dev/stdin\n2 H2 + O2 = 2 H2O'
[ "$out" = "$expected" ] || fail "kmolecon-utf8 answered: $out"
rm -rf "$work" "$work.configure.log" "$work.build.log"
echo "plain build: configured, built and balanced without the test packages"
