#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/screenshot.sh [BUILD_DIR [DIR]]

Takes screenshots of kmolewin.exe under Wine, on an X display of its own:
the main window after a balance, and the Help and About dialogs. BUILD_DIR
is a MinGW build tree with kmolewin.exe and gui_driver.exe built (default
build/mingw); the pictures go to DIR (default BUILD_DIR/screenshots) as
kmolewin.png, kmolewin-help.png and kmolewin-about.png. Leaves no process
behind.

Example (the README's picture, docs/kmolewin.png):
  scripts/screenshot.sh build/mingw docs
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/mingw}")
shots=${2:-$build/screenshots}
program=$build/gui/kmolewin.exe
driver=$build/tests/gui/gui_driver.exe
for f in "$program" "$driver"; do
  [ -f "$f" ] || { echo "missing $f: build the mingw preset first" >&2; exit 1; }
done
mkdir -p "$shots"
. scripts/wine-env.sh

program_pid=
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -z "${KMOLE_XVFB_PID:-}" ] || { kill "$KMOLE_XVFB_PID" 2>/dev/null; wait "$KMOLE_XVFB_PID" 2>/dev/null; } || true
}
trap cleanup EXIT

kmole_wine_env "$build"
kmole_wine_prefix
kmole_xvfb "$KMOLE_DESKTOP_SIZE"

drive() { wine "$driver" "$@" | tr -d '\r'; }
# shot NAME "X Y W H": that part of the screen as DIR/NAME.png.
shot() {
  local x y w h
  read -r x y w h <<<"$2"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shots/$1.png"
  echo "$shots/$1.png"
}

wine "$program" &
program_pid=$!
drive point-equation >/dev/null
shot kmolewin "$(drive balance 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O')"
shot kmolewin-help "$(drive open help)"
xdotool key Escape
drive closed help
shot kmolewin-about "$(drive open about)"
xdotool key Return
drive closed about
