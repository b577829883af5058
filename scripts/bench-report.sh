#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/bench-report.sh [--bench PATH] [--out DIR] [--plot PNG]
                               [--repetitions N] [--min-time S] [--before DIR]

Runs the engine benchmarks and reports nanoseconds per equation: the median
and range over the corpus and over the real reactions (bench/reactions.txt),
the series by number of substances, the slowest inputs and the failure
paths; then draws the plot of time against the number of substances
(scripts/plot-substances.sh).

  --bench PATH      the benchmark program (default build/native/bench/kmole_bench)
  --out DIR         where bench.csv and the plot's data go (default build/bench-report)
  --plot PNG        the plot to write (default docs/notes/performance-substances.png)
  --repetitions N   runs of every case; the median of them is reported (default 5)
  --min-time S      seconds each run of a case lasts at least (default 0.1)
  --before DIR      the --out of an earlier report, drawn in grey on the plot

Example:
  scripts/bench-report.sh --out build/bench-after --before build/bench-before \
    --plot build/bench-after/substances.png
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# Times are CPU times (Google Benchmark's cpu_time), which leave out the time
# the process waits for a core on a shared machine; they still vary by some
# per cent from run to run. Nothing here judges the figures.
set -euo pipefail
cd "$(dirname "$0")/.."

bench=build/native/bench/kmole_bench
out=build/bench-report
plot=docs/notes/performance-substances.png
repetitions=5
min_time=0.1
before=""
while [ $# -gt 0 ]; do
  case "$1" in
    --bench) bench=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --plot) plot=$2; shift 2 ;;
    --repetitions) repetitions=$2; shift 2 ;;
    --min-time) min_time=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
if [ ! -x "$bench" ]; then
  echo "$bench not found: build it first (cmake --preset native && cmake --build --preset native)" >&2
  exit 1
fi
mkdir -p "$out"

"$bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_min_time="$min_time" --benchmark_format=csv > "$out/bench.csv" 2> "$out/bench.err"

# medians PATTERN: "name substances cpu-ns" of every median row (or plain row,
# with one repetition) whose name matches PATTERN; the label of a row reads
# "substances=N"
medians() {
  awk -F, -v pattern="$1" '
    { name = $1; gsub(/"/, "", name); label = $8; gsub(/"|substances=/, "", label) }
    name ~ /_(mean|stddev|cv)$/ { next }
    { sub(/_median$/, "", name); if (name ~ pattern) printf "%s %d %.1f\n", name, label, $4 }' \
    "$out/bench.csv"
}

echo "benchmark: $bench, $repetitions repetitions of at least ${min_time} s, median CPU time"
echo "machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

medians '^corpus/[0-9]' | awk '{ print $2, $3 }' > "$out/corpus.dat"
medians '^reactions/[0-9]' | awk '{ print $2, $3 }' > "$out/reactions.dat"
medians '^substances/' | awk '{ print $2, $3 }' > "$out/substances.dat"
medians '^slowest/' | awk '{ print $2, $3 }' > "$out/slowest.dat"

# summary NAME FILE FAMILY: median, fastest, slowest and mean of one family
summary() {
  sort -n -k2 "$2" | awk -v name="$1" -v mean="$(awk -F, -v family="$3" '$1 ~ "^\"" family "/all(_median)?\"$" { printf "%.1f", $11 * 1e9 }' "$out/bench.csv")" '
    { t[NR] = $2 }
    END {
      if (NR == 0) exit
      m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%s: %d equations; median %.0f ns, fastest %.0f ns, slowest %.0f ns; mean %.0f ns\n",
        name, NR, m, t[1], t[NR], mean
    }'
}
summary corpus "$out/corpus.dat" corpus
summary reactions "$out/reactions.dat" reactions
echo
echo "| case | substances | ns per equation |"
echo "|---|---:|---:|"
medians '^(substances|slowest|failure)/' | awk '{ printf "| %s | %d | %.0f |\n", $1, $2, $3 }'

scripts/plot-substances.sh "$out" "$plot" $before
echo
echo "plot: $plot"
