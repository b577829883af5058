#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/packages-speed.sh [COUNT] [ROUNDS]

The packages' speed beside the native program's, in one run: each round
times `kmolecon-utf8 -b` over COUNT (default 1000000) lines of
bench/reactions.txt repeated, then bench/python_bench.py and
bench/npm_bench.js over the same lines, and prints what each measured
with its ratio to the native run of the same round. Measures only;
nothing is asserted. ROUNDS (default 3) rounds.

Needs the native build (build/native: kmolecon-utf8 and the Python
extension) and the web build (build/web: the npm package). Run it on a
quiet machine: the two-thread figure needs both processors.

Example:
  scripts/packages-speed.sh 1000000 3
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000000}
rounds=${2:-3}
native=build/native/console/kmolecon-utf8
for need in "$native" build/native/python/kmole build/web/npm/kmole; do
  [ -e "$need" ] || { echo "missing: $need (build the native and web presets first)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# the benches' own lines: those of bench/reactions.txt that are neither
# empty nor comments, in their order, repeated to COUNT
bash scripts/make-batch-file.sh "$work/lines.txt" "$count" repeated bench/reactions.txt

# seconds of a command's wall time, its output dropped
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

# $1 / $2 times $3
ratio() { awk -v a="$1" -v b="$2" -v k="$3" 'BEGIN { printf "%.2f", a * k / b }'; }

# the seconds an equation took, from the rate ("1,846,489 a second") of
# the line the bench printed for $1
each() { sed -n "s/^$1:.* s, \([0-9,]*\) a second.*/\1/p" | tr -d , | awk '{ print 1 / $1 }'; }

for round in $(seq 1 "$rounds"); do
  base=$(seconds "$native" -b"$work/lines.txt")
  py=$(PYTHONPATH=build/native/python /usr/bin/python3 bench/python_bench.py "$count")
  js=$(node --expose-gc bench/npm_bench.js build/web/npm/kmole "$count")
  many=$(echo "$py" | each balance_many)
  one=$(echo "$py" | each "balance()")
  texts=$(echo "$py" | each balance_texts)
  npm_many=$(echo "$js" | each balanceMany)
  npm_texts=$(echo "$js" | each balanceTexts)
  npm_one=$(echo "$js" | each "balance()")
  printf 'round %d: kmolecon-utf8 -b %.3f s\n' "$round" "$base"
  echo "$py" | sed 's/^/  python  /'
  echo "$js" | sed 's/^/  npm     /'
  echo "  times kmolecon-utf8 -b, an equation against an equation:" \
    "balance_many $(ratio "$many" "$base" "$count"), balance_texts $(ratio "$texts" "$base" "$count")," \
    "balance() $(ratio "$one" "$base" "$count");" \
    "balanceMany $(ratio "$npm_many" "$base" "$count"), balanceTexts $(ratio "$npm_texts" "$base" "$count")," \
    "balance() $(ratio "$npm_one" "$base" "$count")"
done
