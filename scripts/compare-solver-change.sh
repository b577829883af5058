#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/compare-solver-change.sh OLD NEW [LINES] [OUTDIR]

Runs two builds of kmolecon-utf8, OLD and NEW, over the same generated batch
files, in numbered and brief mode, lists every input line whose answer
differs, and judges each of those lines in exact rational arithmetic over
its composition matrix (tools/matrix_dump, tools/exact_class.py): a changed
answer is accounted for when the old one was a balance of an equation that
has none or infinitely many. Then counts the distinct equations NEW
balances by their exact class.

LINES (default 1000000) lines of each kind: corpus and mixed
(scripts/make-batch-file.sh) and dependent (tools/dependent_lines.py). The
files, the changed lines and their classes go to OUTDIR (default a new
temporary folder). tools/matrix_dump is the native build's
(build/native/tools/matrix_dump), brought up to date first.

Example:
  scripts/compare-solver-change.sh /tmp/before/console/kmolecon-utf8 \
    build/native/console/kmolecon-utf8 100000 /tmp/solver-change
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ] || [ $# -gt 4 ]; then
  usage >&2
  exit 2
fi
old=$1
new=$2
lines=${3:-1000000}
out=${4:-$(mktemp -d "${TMPDIR:-/tmp}/kmole-solver.XXXXXX")}
mkdir -p "$out"

# matrix_dump as the ordinary build makes it, against the working tree's
# engine: configured with the native preset when there is no native build
# yet; the compiler's words shown only when the build fails.
build=build/native
matrix_dump=$build/tools/matrix_dump
if ! { [ -f "$build/CMakeCache.txt" ] || cmake --preset native; } > "$out/build.log" 2>&1 ||
  ! cmake --build "$build" --target matrix_dump >> "$out/build.log" 2>&1; then
  cat "$out/build.log" >&2
  echo "compare-solver-change.sh: the build of $matrix_dump failed" >&2
  exit 2
fi

for kind in corpus mixed dependent; do
  file=$out/$kind.txt
  if [ "$kind" = dependent ]; then
    python3 tools/dependent_lines.py "$lines" < bench/equations.txt > "$file"
  else
    scripts/make-batch-file.sh "$file" "$lines" "$kind"
  fi
  "$old" "-b$file" > "$out/$kind.old.b"
  "$new" "-b$file" > "$out/$kind.new.b"
  "$old" "-p$file" | tail -n +3 > "$out/$kind.old.p"
  "$new" "-p$file" | tail -n +3 > "$out/$kind.new.p"
  # numbered mode: one output line per input line, so line k answers input line k
  paste -d '\t' "$file" "$out/$kind.old.p" "$out/$kind.new.p" |
    awk -F '\t' '$2 != $3' > "$out/$kind.changed"
  cut -f1 "$out/$kind.changed" | "$matrix_dump" | python3 tools/exact_class.py \
    > "$out/$kind.class"
  paste -d '\t' "$out/$kind.class" "$out/$kind.changed" > "$out/$kind.judged"
  # the brief outputs may differ only by balances the numbered run dropped
  brief_dropped=$(diff "$out/$kind.old.b" "$out/$kind.new.b" | grep -c '^<' || true)
  brief_added=$(diff "$out/$kind.old.b" "$out/$kind.new.b" | grep -c '^>' || true)
  echo "== $kind: $lines lines, $(wc -l < "$out/$kind.changed") answers changed in -p;" \
    "-b: $brief_dropped balances dropped, $brief_added added"
  # old and new answer and the exact class, counted
  awk -F '\t' 'function kind(t) {
                  if (t ~ /бесконечным числом способов$/) return "infinitely many";
                  if (t ~ /нельзя уравнять$/) return "no balance";
                  if (t ~ /: [^ -~]/) return "other message";
                  return "balance" }
                { print "old " kind($3) ", new " kind($4) ", exact " $1 }' \
    "$out/$kind.judged" | sort | uniq -c
  # every distinct equation the new build balances, judged exactly as well
  # (none at all is an answer too: grep finding no line is no failure)
  paste -d '\t' "$file" "$out/$kind.new.p" | awk -F '\t' '$2 !~ /: [^ -~]/' | cut -f1 |
    { grep '=' || true; } | sort -u | "$matrix_dump" | python3 tools/exact_class.py | sort | uniq -c |
    sed 's/^ */  distinct equations balanced by the new build, exact /'
done
echo "details in $out"
