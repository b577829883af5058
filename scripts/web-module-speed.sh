#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/web-module-speed.sh [LINES] [ROUNDS] [SITE_DIR...]

The WebAssembly module's speed under node against the native program, side
by side: batch runs in both modes over the real reactions repeated and over
the mixed generated lines, and one equation at a time through the bridge
against the native engine's benchmark of the real reactions. Measures only;
nothing is asserted.

Needs the native build (with its benchmark) and the web build. LINES
(default 1500000) lines of each kind, ROUNDS (default 5) rounds, the
medians shown. SITE_DIRs (default build/web/web/site) are folders with a
kmole.js and kmole-bridge.js: give two, say a copy of the site before a
change and the site after it, to compare them under the same load.
Everything runs on processor KMOLE_SPEED_CPU (default 0); KMOLE_SPEED_CPU=any
lets the runs wander.

Example:
  scripts/web-module-speed.sh 500000 3 /tmp/site-before build/web/web/site
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# One processor for everything, so that the module and the native program
# are timed on the same one: left to wander, runs on a machine whose
# processors differ in speed compare processors as much as programs.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1500000}
rounds=${2:-5}
shift $(($# < 2 ? $# : 2))
sites=("$@")
[ ${#sites[@]} -gt 0 ] || sites=(build/web/web/site)
cpu=${KMOLE_SPEED_CPU:-0}
if [ "$cpu" != any ]; then
  echo "on processor $cpu (KMOLE_SPEED_CPU)"
  exec taskset -c "$cpu" env KMOLE_SPEED_CPU=any bash scripts/web-module-speed.sh "$lines" "$rounds" "${sites[@]}"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash scripts/make-batch-file.sh "$work/real.txt" "$lines" repeated bench/reactions.txt
bash scripts/make-batch-file.sh "$work/mixed.txt" "$lines" mixed
native=build/native/console/kmolecon-utf8
# the native engine's benchmark runs over the real reactions, so the one-
# equation figures are divided by it for that file only
KMOLE_BENCH=build/native/bench/kmole_bench \
  node scripts/web/module_speed.js "$native" "$work/real.txt" "$rounds" "${sites[@]}"
node scripts/web/module_speed.js "$native" "$work/mixed.txt" "$rounds" "${sites[@]}"
