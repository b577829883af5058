#!/usr/bin/env bash
# Runs two builds of kmolecon-utf8 over the same generated batch files, in
# numbered and brief mode, lists every input line whose answer differs, and
# judges each of those lines in exact rational arithmetic over the doubles of
# its composition matrix (tools/matrix_dump.cpp, tools/exact_class.py): a
# changed answer is accounted for when the old one was a balance of an
# equation that has none or infinitely many.
#
#   scripts/compare-solver-change.sh OLD NEW [LINES] [OUTDIR]
#
# LINES (default 1000000) lines of each kind: corpus and mixed
# (scripts/make-batch-file.sh) and dependent (tools/dependent_lines.py). The changed
# lines and their classes go to OUTDIR (default a temporary folder).
set -euo pipefail
cd "$(dirname "$0")/.."

old=${1:?usage: scripts/compare-solver-change.sh OLD NEW [LINES] [OUTDIR]}
new=${2:?usage: scripts/compare-solver-change.sh OLD NEW [LINES] [OUTDIR]}
lines=${3:-1000000}
out=${4:-$(mktemp -d "${TMPDIR:-/tmp}/kmole-solver.XXXXXX")}
mkdir -p "$out"

g++ -std=c++17 -O2 -Iengine tools/matrix_dump.cpp engine/balance.cpp engine/formula.cpp \
  engine/numbers.cpp engine/solver.cpp engine/result_text.cpp engine/messages.cpp \
  -o "$out/matrix_dump"

for kind in corpus mixed dependent; do
  file=$out/$kind.txt
  if [ "$kind" = dependent ]; then
    # every balance the new build still prints here, judged exactly as well
    tail -n +3 "$out/$kind.new.b" > "$out/$kind.balances"
    echo "  new balances: $(wc -l < "$out/$kind.balances")"
    paste -d '\t' "$file" "$out/$kind.new.p" | awk -F '\t' '$2 !~ /: [^ -~]/' | cut -f1 |
      "$out/matrix_dump" | python3 tools/exact_class.py | sort | uniq -c |
      sed 's/^/  new balances, exact: /'
  fi
done
echo "details in $out"
