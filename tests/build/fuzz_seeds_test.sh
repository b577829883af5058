#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/make-fuzz-seeds.sh writes its seeds into the folder it is given
# and nowhere else, the same files byte for byte on every run, and refuses
# a folder that holds seeds already; the checked-in seeds stay as they are.
#
#   fuzz_seeds_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
source_status() {
  if git -C "$source_dir" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git -C "$source_dir" status --porcelain --untracked-files=all
  fi
  find "$source_dir/fuzz/seeds" -type f -exec sha256sum {} + | LC_ALL=C sort -k2
}

rm -rf "$work"
mkdir -p "$work/cwd"
work=$(realpath "$work")
before=$(source_status)
make_seeds() { (cd "$work/cwd" && bash "$source_dir/scripts/make-fuzz-seeds.sh" "$@"); }

make_seeds "$work/first" > /dev/null
make_seeds "$work/second" > /dev/null
for target in engine_fuzzer batch_fuzzer; do
  [ -n "$(ls -A "$work/first/$target")" ] || fail "no seeds for $target"
done
diff -r "$work/first" "$work/second" > /dev/null || fail "two runs wrote different seeds"
# a literal the tests hold whole, never the code between two literals
if grep -q 'GTEST_SKIP\|EXPECT_\|ASSERT_' "$work/first/batch_fuzzer/test-literals"; then
  fail "test code taken for a literal"
fi

rc=0
make_seeds "$work/first" > /dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "a folder with seeds already: exit code $rc"
diff -r "$work/first" "$work/second" > /dev/null || fail "the refused run changed the folder"
rc=0
make_seeds > /dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "no folder given: exit code $rc"

[ -z "$(ls -A "$work/cwd")" ] || fail "files left in the working directory"
[ "$(source_status)" = "$before" ] || fail "the source tree or its checked-in seeds changed"
rm -rf "$work"
echo "fuzz seeds: written only into the folder given, the same on every run"
