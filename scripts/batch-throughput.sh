#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/batch-throughput.sh [--lines N] [--runs N] [--corpus FILE]
                                   [--kind corpus|repeated] [--cpu N]
                                   [--program PATH]...

Batch throughput of kmolecon: lines per second in brief (-b) and numbered
(-p) mode over a generated file of equations, next to `cat` and `wc -l` over
the same file (the floor set by reading it), and the peak memory of each run
on that file and on one a tenth of its size, to show that it does not grow
with the file.

  --lines N       lines in the generated file (default 1000000)
  --runs N        timed runs of each command; the best is reported and the
                  median shown beside it (default 5)
  --corpus FILE   the equations the file is drawn from (default
                  bench/equations.txt; bench/reactions.txt: real reactions)
  --kind KIND     corpus: lines drawn at random (default); repeated: the
                  corpus in its order, over and over
  --cpu N         every timed command on processor N alone (taskset)
  --program PATH  the kmolecon to time (default build/native/console/kmolecon);
                  given more than once, every program is timed, their runs
                  taking turns, and the median ratio of their times is shown

Output goes to /dev/null. Figures are wall-clock times on a machine that may
be shared: compare medians and bests of several runs, not one run.

Example:
  scripts/batch-throughput.sh --lines 200000 --runs 3 --cpu 0
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# With several programs, the first one's times divided by each other one's,
# run by run, give the ratios; their median is reported. --cpu matters
# because the processors of a shared machine can differ in speed and in how
# busy their neighbours are, which moves figures more than anything measured
# here.
set -euo pipefail
cd "$(dirname "$0")/.."

lines=1000000
runs=5
corpus=bench/equations.txt
kind=corpus
pin=()
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --lines) lines=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --corpus) corpus=$2; shift 2 ;;
    --kind) kind=$2; shift 2 ;;
    --cpu) pin=(taskset -c "$2"); shift 2 ;;
    --program) programs+=("$2"); shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[ ${#programs[@]} -eq 0 ] && programs=(build/native/console/kmolecon)
for program in "${programs[@]}"; do
  if [ ! -x "$program" ]; then
    echo "$program not found: build it first (cmake --preset native && cmake --build --preset native)" >&2
    exit 1
  fi
done
if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time not found: install the package time (scripts/setup.sh does)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kmole-throughput.XXXXXX")
trap 'rm -rf "$work"' EXIT
big=$work/equations.txt
small=$work/equations-small.txt
scripts/make-batch-file.sh "$big" "$lines" "$kind" "$corpus"
scripts/make-batch-file.sh "$small" $((lines / 10)) "$kind" "$corpus"
bytes=$(wc -c < "$big")

# command_for NAME FILE: sets `command` to one of the timed commands over
# FILE; NAME is cat, wc, or b:N or p:N for the mode and the Nth program
command_for() {
  case "$1" in
    cat) command=(cat "$2") ;;
    wc) command=(wc -l "$2") ;;
    *) command=("${programs[${1#*:}]}" "-${1%%:*}$2") ;;
  esac
}

# seconds NAME FILE: wall time of one run, output to /dev/null
seconds() {
  local start end
  command_for "$@"
  start=$(date +%s%N)
  "${pin[@]}" "${command[@]}" > /dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}

# peak_kib NAME FILE: maximum resident set size of one run
peak_kib() {
  command_for "$@"
  /usr/bin/time -f %M -o "$work/time.txt" "${command[@]}" > /dev/null
  tail -n 1 "$work/time.txt"
}

echo "file: $lines lines from $corpus ($kind), $bytes bytes; $runs runs each"
[ ${#pin[@]} -gt 0 ] && echo "every run on processor ${pin[2]}"
for i in "${!programs[@]}"; do echo "program $((i + 1)): ${programs[$i]}"; done
echo "machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '| %-16s | %8s | %8s | %10s | %8s | %8s | %8s |\n' \
  command "best s" "median s" "lines/s" "x floor" "peak KiB" "at 1/10"
echo "|------------------|----------|----------|------------|----------|----------|----------|"

names=(cat wc)
for mode in b p; do
  for i in "${!programs[@]}"; do names+=("$mode:$i"); done
done
# the runs of all commands take turns, so that a change of load meets them all
for ((r = 0; r < runs; r++)); do
  for name in "${names[@]}"; do seconds "$name" "$big" >> "$work/times-${name/:/-}.txt"; done
done

floor=""
for name in "${names[@]}"; do
  case "$name" in
    cat) label="cat" ;;
    wc) label="wc -l" ;;
    *) label="kmolecon -${name%%:*}"
       [ ${#programs[@]} -gt 1 ] && label="$label ($((${name#*:} + 1)))" ;;
  esac
  times=$(sort -n "$work/times-${name/:/-}.txt")
  best=$(head -n 1 <<< "$times")
  median=$(sed -n "$(((runs + 1) / 2))p" <<< "$times")
  [ -z "$floor" ] && floor=$best
  printf '| %-16s | %8.3f | %8.3f | %10s | %8s | %8s | %8s |\n' "$label" "$best" "$median" \
    "$(awk -v n="$lines" -v t="$best" 'BEGIN { printf "%.0f", n / t }')" \
    "$(awk -v t="$best" -v f="$floor" 'BEGIN { printf "%.1f", t / f }')" \
    "$(peak_kib "$name" "$big")" "$(peak_kib "$name" "$small")"
done

# the ratio of the first program's time to each other's, run by run
if [ ${#programs[@]} -gt 1 ]; then
  echo
  for mode in b p; do
    for ((i = 1; i < ${#programs[@]}; i++)); do
      ratios=$(paste "$work/times-$mode-0.txt" "$work/times-$mode-$i.txt" |
        awk '{ printf "%.3f\n", $1 / $2 }' | sort -n)
      echo "-$mode: program 1 takes $(sed -n "$(((runs + 1) / 2))p" <<< "$ratios") times as long as program $((i + 1)) (median of $runs runs; from $(head -n 1 <<< "$ratios") to $(tail -n 1 <<< "$ratios"))"
    done
  done
fi
