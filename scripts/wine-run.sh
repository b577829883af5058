#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/wine-run.sh PROGRAM.exe [ARGS...]

Runs one Windows program of a MinGW build tree under Wine. The build tree is
the nearest folder above the program that holds CMakeCache.txt; its Wine
prefix (BUILD_DIR/wine/prefix) is made on first use. Standard input, output
and the exit code are the program's.

Example:
  scripts/wine-run.sh build/mingw/console/kmolecon.exe -bexamples/reactions.txt
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
[ $# -ge 1 ] || { usage >&2; exit 2; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/wine-env.sh"

dir="$(cd "$(dirname "$1")" && pwd)"
while [ ! -f "$dir/CMakeCache.txt" ]; do
  [ "$dir" != / ] || { echo "wine-run.sh: $1 is not in a build tree" >&2; exit 125; }
  dir="$(dirname "$dir")"
done
kmole_wine_env "$dir"
kmole_wine_prefix
exec wine "$@"
