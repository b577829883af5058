#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/web-speed.sh [LINES] [RUNS]

The web page's speed in headless Chromium beside the native kmolecon-utf8:
opening to the first answer, one click, and a batch file in brief and
numbered mode. Measures only; nothing is asserted. Needs the native and the
web build and `npm ci` in tests/web. LINES (default 1000000) lines are
drawn from the benchmark corpus by scripts/make-batch-file.sh; each batch
run is repeated RUNS times (default 3) and the best is shown.

Example:
  scripts/web-speed.sh 200000 3
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash scripts/make-batch-file.sh "$work/batch.txt" "$lines"
node scripts/web/speed.js build/web/web/site build/native/console/kmolecon-utf8 "$work/batch.txt" "$runs"
