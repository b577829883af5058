#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/plot-substances.sh DIR PNG [BEFORE-DIR]

Draws the time of one balance_equation call against the number of
substances into PNG, from the data that scripts/bench-report.sh leaves in
DIR. With BEFORE-DIR, the data of an earlier report, its series and slowest
inputs are drawn too, in grey, to show a change. Needs gnuplot (Debian
package gnuplot-nox).

Example:
  scripts/plot-substances.sh build/bench-report /tmp/substances.png
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# The data: corpus.dat (one point per corpus equation), reactions.dat (one
# point per real reaction, when there), substances.dat (the made-up series
# of 2 to 20 substances) and slowest.dat (the slowest inputs), each line
# "substances nanoseconds".
set -euo pipefail

dir=${1:?usage: scripts/plot-substances.sh DIR PNG [BEFORE-DIR]}
png=${2:?usage: scripts/plot-substances.sh DIR PNG [BEFORE-DIR]}
before=${3:-}
extra=""
if [ -s "$dir/reactions.dat" ]; then
  extra=", \"$dir/reactions.dat\" using (\$1 + (rand(0) - 0.5) * 0.3):2 with points pt 6 ps 0.6 lc rgb \"#228833\" title \"real reactions\""
fi
if [ -n "$before" ]; then
  extra="$extra, \"$before/substances.dat\" using 1:2 with linespoints dt 2 pt 4 lc rgb \"#999999\" title \"series, before\", \"$before/slowest.dat\" using 1:2 with points pt 8 ps 1.4 lc rgb \"#999999\" title \"slowest inputs, before\""
fi
if ! command -v gnuplot > /dev/null; then
  echo "gnuplot not found: install the package gnuplot-nox (scripts/setup.sh does)" >&2
  exit 1
fi

gnuplot <<GNUPLOT
set terminal pngcairo size 900,560 font "DejaVu Sans,11" noenhanced
set output "$png"
set title "balance_equation: time per call against the number of substances"
set xlabel "substances in the equation"
set ylabel "nanoseconds per call (median CPU time)"
set xrange [1:21]
set xtics 1
set logscale y
set grid ytics mytics xtics
set key bottom right
plot "$dir/corpus.dat" using (\$1 + (rand(0) - 0.5) * 0.3):2 with points pt 7 ps 0.7 lc rgb "#4477aa" title "corpus equations", \
     "$dir/substances.dat" using 1:2 with linespoints pt 5 lw 2 lc rgb "#cc3311" title "made-up series: n-1 diatomic elements = one compound", \
     "$dir/slowest.dat" using 1:2 with points pt 9 ps 1.4 lc rgb "#222222" title "slowest inputs (long formulas, multiplier search to 1000)"$extra
GNUPLOT
