#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every script of scripts/ answers --help and -h with its usage on standard
# output, nothing on standard error, exit code 0, and writes or changes no
# file: the scripts run from a scratch copy of scripts/ (a script that goes
# to "$(dirname "$0")/.." lands in the scratch tree, build/ included), in an
# empty working directory, and afterwards the scratch tree is as it was,
# the working directory still empty, and `git status` of the source tree
# unchanged.
#
#   scripts_help_test.sh SOURCE_DIR WORK_DIR
#
# A script whose first lines hold no -h/--help check is reported and not
# run at all: without the check it would do its work (setup.sh installs
# packages as root, test.sh builds everything).
set -euo pipefail
source_dir=$(realpath "$1")
work=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work/tree" "$work/cwd"
work=$(realpath "$work")
cp -a "$source_dir/scripts" "$work/tree/scripts"

# Every file and folder of the scratch tree with its kind, size, time and
# mode, and every file's checksum.
tree_state() {
  (cd "$work/tree" && find . -printf '%y %p %s %T@ %m\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
}
source_status() {
  if git -C "$source_dir" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git -C "$source_dir" status --porcelain --untracked-files=all
  fi
}

tree_before=$(tree_state)
status_before=$(source_status)
scripts=("$work"/tree/scripts/*.sh)
[ ${#scripts[@]} -ge 10 ] || fail "only ${#scripts[@]} scripts found in $source_dir/scripts"

for script in "${scripts[@]}"; do
  name=$(basename "$script")
  if ! head -n 40 "$script" | grep -Eq -- '-h \| --help\)'; then
    fail "$name: no -h/--help check in its first 40 lines; not run"
    continue
  fi
  for option in --help -h; do
    rc=0
    (cd "$work/cwd" && timeout 60 bash "$script" "$option" < /dev/null \
      > "$work/out.$option" 2> "$work/err.$option") || rc=$?
    [ "$rc" -eq 0 ] || fail "$name $option: exit code $rc"
    [ -s "$work/out.$option" ] || fail "$name $option: nothing on standard output"
    grep -Eq -- "Usage|${name//./\\.}" "$work/out.$option" ||
      fail "$name $option: the output names neither the script nor its usage"
    [ ! -s "$work/err.$option" ] ||
      fail "$name $option: wrote to standard error: $(head -c 300 "$work/err.$option")"
  done
  if [ -n "$(ls -A "$work/cwd")" ]; then
    fail "$name: left in the working directory: $(ls -A "$work/cwd" | head -n 5 | tr '\n' ' ')"
    rm -rf "${work:?}/cwd" && mkdir "$work/cwd"
  fi
  if [ "$(tree_state)" != "$tree_before" ]; then
    fail "$name: changed the tree it is in:"
    diff <(echo "$tree_before") <(tree_state) | head -n 10 >&2 || true
    rm -rf "${work:?}/tree/"* && cp -a "$source_dir/scripts" "$work/tree/scripts"
    tree_before=$(tree_state)
  fi
  cmp -s "$work/out.--help" "$work/out.-h" || fail "$name: -h and --help answer differently"
done

[ "$(source_status)" = "$status_before" ] || fail "git status of $source_dir changed while the scripts ran"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
rm -rf "$work"
echo "scripts: ${#scripts[@]} answer --help and -h with their usage and write nothing"
