#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/make-batch-file.sh FILE [LINES] [KIND] [CORPUS]

Writes a batch file of equations drawn from the benchmark corpus: LINES
(default 1000000) lines go to FILE, drawn from CORPUS (default
bench/equations.txt; bench/reactions.txt holds real reactions). KIND is
  corpus    (default) whole equations of CORPUS, drawn at random
  repeated  the equations of CORPUS in their order, over and over
  mixed     corpus equations changed at random, one change a line, so that
            every answer of the engine turns up; for comparing the output
            of two builds
The same LINES, KIND and CORPUS give the same file on every machine.

Example:
  scripts/make-batch-file.sh /tmp/mixed.txt 100000 mixed
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# The changes of a mixed line: a number, a group or a charge glued to a
# substance, a substance moved across "=", dropped, doubled or swapped for
# one of another equation, a separator doubled; so that balances, failed
# multiplier searches and each message all turn up. The draw is a fixed
# linear congruential sequence computed exactly in awk.
set -euo pipefail
cd "$(dirname "$0")/.."

file=${1:?usage: scripts/make-batch-file.sh FILE [LINES] [corpus|mixed|repeated] [CORPUS]}
lines=${2:-1000000}
kind=${3:-corpus}
corpus=${4:-bench/equations.txt}

case "$kind" in
  corpus | mixed | repeated) ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac

grep -v '^#' "$corpus" | grep -v '^[[:space:]]*$' |
  awk -v lines="$lines" -v kind="$kind" '
    # x is below 2^32 and 69069 * x below 2^49: exact in a double.
    function draw(n) { x = (x * 69069 + 1) % 4294967296; return int(x / 4294967296 * n) }
    # Splits equation e, blanks taken out, into part[1..n] at "=" and at "+"
    # outside braces; sep[i] is the separator after part[i]. Returns n.
    function split_equation(e,    i, c, braces, n) {
      gsub(/ /, "", e)
      n = 1; part[1] = ""; braces = 0
      for (i = 1; i <= length(e); i++) {
        c = substr(e, i, 1)
        if (c == "{") braces = 1
        if (c == "}") braces = 0
        if (c == "=" || (c == "+" && !braces)) { sep[n] = c; part[++n] = ""; continue }
        part[n] = part[n] c
      }
      sep[n] = ""
      return n
    }
    function join(n,    i, t) { t = ""; for (i = 1; i <= n; i++) t = t part[i] sep[i]; return t }
    {
      equation[count++] = $0
      n = split_equation($0)
      for (i = 1; i <= n; i++) substance[substances++] = part[i]
    }
    END {
      x = 1
      split("1.001 2.002 0.5 3 1e2 0.9999 2.5 (OH)2 *5H2O *0.5H2O {2-} {+} {3+} )", extra, " ")
      for (line = 0; line < lines; line++) {
        if (kind == "repeated") { print equation[line % count]; continue }
        e = equation[draw(count)]
        if (kind == "corpus") { print e; continue }
        n = split_equation(e)
        i = 1 + draw(n)
        change = draw(8)
        if (change == 0) part[i] = part[i] extra[1 + draw(14)]
        else if (change == 1) {              # moved across "=": swapped with another
          j = 1 + draw(n); t = part[i]; part[i] = part[j]; part[j] = t
          t = sep[i]; if (i < n && j < n) { sep[i] = sep[j]; sep[j] = t }
        }
        else if (change == 2 && n > 2) {     # dropped
          for (j = i; j < n; j++) { part[j] = part[j + 1]; if (sep[j] != "=") sep[j] = sep[j + 1] }
          n--; sep[n] = ""
        }
        else if (change == 3) part[i] = part[i] "+" part[i]
        else if (change == 4) part[i] = substance[draw(substances)]
        else if (change == 5 && i < n) sep[i] = sep[i] sep[i]
        print join(n)
      }
    }' > "$file"
