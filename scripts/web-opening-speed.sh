#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/web-opening-speed.sh [ROUNDS] [SITE_DIR...]

The page's opening time against an empty page's, in headless Chromium,
taking turns in one browser. Measures only; nothing is asserted. Needs the
web build and `npm ci` in tests/web. ROUNDS (default 15) rounds, the
medians shown. SITE_DIRs (default build/web/web/site): give two, say a copy
of the site before a change and the site after it, to compare them under
the same load.

Example:
  scripts/web-opening-speed.sh 15 /tmp/site-before build/web/web/site
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}
shift $(($# < 1 ? $# : 1))
sites=("$@")
[ ${#sites[@]} -gt 0 ] || sites=(build/web/web/site)
node scripts/web/opening_speed.js "$rounds" "${sites[@]}"
