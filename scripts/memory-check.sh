#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/memory-check.sh [PROGRAM] [MIB]

Checks that batch mode on a gigabyte file keeps its memory flat. Generates a
batch file of MIB mebibytes (default 1024) into a temporary file and runs
PROGRAM (default build/native/console/kmolecon-utf8) over it in both modes
under /usr/bin/time -v. Passes when every piece was answered and the peak
resident memory is that of a 1 MiB file of the same blocks, within SLACK_KIB
(environment, default 2048). Prints the figures; exit code 0 when both
hold, 1 otherwise.

Example:
  scripts/memory-check.sh build/native/console/kmolecon-utf8 256
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# The file is one 1 KiB block repeated: equations that balance and ones that
# fail, comments, CR LF line ends and a line longer than a piece. The output
# is streamed into counters. Every piece answered means: the last number
# equals the pieces of one block times the blocks, and brief mode printed
# one line per balanced equation.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/native/console/kmolecon-utf8}
mib=${2:-1024}
slack_kib=${SLACK_KIB:-2048}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One block of exactly 1024 bytes: 1023 here and the line end `yes` adds.
block=$'; hostile gigabyte block\n'
block+=$'H2+O2=H2O\n'
block+=$'K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O\r\n'
block+=$'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O\r\n'
block+=$'NO2+O3=N2O5+O2\n'
block+=$'h2+O2=H2O\n'
block+=$'Fe+O2=FeO1.001\n'
block+=$'ab\n'
block+=$'H2+O2=H2O\x1a\n'
block+="$(printf 'H%.0s' $(seq 300))"$'\n'
block+=$'Fe{3+}+e=Fe\n'
pad=$((1023 - ${#block} - 1))
block+="/$(printf '.%.0s' $(seq "$pad"))"
[ "$(printf '%s\n' "$block" | wc -c)" -eq 1024 ] || { echo "block is not 1 KiB"; exit 1; }

# pieces and balanced results of one block, from the program itself
printf '%s\n' "$block" > "$work/one"
per_block=$(("$(LC_ALL=C "$program" "-p$work/one" | wc -l)" - 2))
balanced_per_block=$(("$(LC_ALL=C "$program" "-b$work/one" | wc -l)" - 2))

status=0
for mode in p b; do
  for size in 1 "$mib"; do
    file="$work/batch-$size"
    [ -f "$file" ] || { yes "$block" || true; } | head -c $((size * 1048576)) > "$file"
    blocks=$((size * 1024))
    start=$(date +%s)
    /usr/bin/time -v -o "$work/time" "$program" "-$mode$file" |
      awk 'END { print NR, $1 }' > "$work/count"
    seconds=$(($(date +%s) - start))
    kib=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time")
    read -r lines last < "$work/count"
    if [ "$mode" = p ]; then
      expected=$((per_block * blocks)); got=${last%)}
    else
      expected=$((balanced_per_block * blocks)); got=$((lines - 2))
    fi
    echo "mode -$mode, $size MiB: peak ${kib} KiB, $got answers (expected $expected), ${seconds} s"
    [ "$got" -eq "$expected" ] || { echo "FAILED: answers missing"; status=1; }
    if [ "$size" -eq 1 ]; then
      small_kib=$kib
    elif [ "$kib" -gt $((small_kib + slack_kib)) ]; then
      echo "FAILED: peak memory grew from ${small_kib} KiB to ${kib} KiB"
      status=1
    fi
  done
done
exit "$status"
