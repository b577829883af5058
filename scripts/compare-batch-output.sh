#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/compare-batch-output.sh OLD NEW [LINES]

Compares the output of two builds of kmolecon, OLD and NEW, byte for byte,
in brief and numbered mode, over generated batch files: equations of the
corpus, and the corpus changed at random so that every answer of the engine
turns up (scripts/make-batch-file.sh). LINES (default 1000000) lines in each
file; files are drawn from both corpora, bench/equations.txt and
bench/reactions.txt. Exit code 0 when every output is the same, 1 otherwise.

Example:
  scripts/compare-batch-output.sh /tmp/before/kmolecon build/native/console/kmolecon 200000
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# A change made for speed must pass this with the build before it as OLD.
set -euo pipefail
cd "$(dirname "$0")/.."

old=${1:?usage: scripts/compare-batch-output.sh OLD NEW [LINES]}
new=${2:?usage: scripts/compare-batch-output.sh OLD NEW [LINES]}
lines=${3:-1000000}

work=$(mktemp -d "${TMPDIR:-/tmp}/kmole-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
for source in equations reactions; do
for kind in corpus mixed; do
  scripts/make-batch-file.sh "$work/$kind.txt" "$lines" "$kind" "bench/$source.txt"
  for mode in b p; do
    "$old" "-$mode$work/$kind.txt" > "$work/old.out" || true
    "$new" "-$mode$work/$kind.txt" > "$work/new.out" || true
    if cmp -s "$work/old.out" "$work/new.out"; then
      echo "same: $source, $kind, -$mode, $(wc -l < "$work/old.out") output lines, sha256 $(sha256sum < "$work/old.out" | cut -c1-16)"
    else
      echo "DIFFERENT: $source, $kind, -$mode"
      cmp "$work/old.out" "$work/new.out" | head -n 1 || true
      status=1
    fi
  done
done
done
exit "$status"
