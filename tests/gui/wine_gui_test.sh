#!/usr/bin/env bash
# Runs kmolewin.exe under Wine on an X display of its own and works it as a
# user would:
#   wine_gui_test.sh window   BUILD_DIR DRIVER.exe KMOLEWIN.exe
#       the driver starts the program and runs its checks through messages;
#   wine_gui_test.sh keyboard BUILD_DIR DRIVER.exe KMOLEWIN.exe SHOT_DIR
#       real mouse clicks and keystrokes from xdotool into the equation field
#       and the dialogs, Alt+F4 and the exit code, and the screenshots
#       main.png, help.png and about.png in SHOT_DIR.
# Starts Xvfb itself (DISPLAY need not be set) and leaves no process behind:
# at the end it stops what it started and the Wine server of the prefix.
set -uo pipefail
[ -n "${KMOLE_TRACE:-}" ] && set -x
mode=$1 build=$2 driver=$3 program=$4 shots=${5:-}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../../scripts/wine-env.sh"

DESKTOP_SIZE=800x600 # the Xvfb screen and the Wine desktop are one size
failed=0
fail() { echo "FAIL: $*"; failed=1; }

xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# ---- the X display: Xvfb picks a free number itself and reports it --------
start_xvfb() {
  local report
  report=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${DESKTOP_SIZE}x24" -nolisten tcp 3>"$report" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    if [ -s "$report" ]; then
      export DISPLAY=":$(head -n1 "$report")"
      rm -f "$report"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$report"
  echo "cannot start Xvfb" >&2
  return 1
}

kmole_wine_env "$build"
kmole_wine_prefix
start_xvfb || exit 1
# Every window in one Wine desktop of the screen's size: it draws the window
# frames and captions, which a bare X server without a window manager does not.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$DESKTOP_SIZE" /f >/dev/null 2>&1
# Fonts. The Help dialog asks for "Courier" with the default character set.
# Wine's own raster Courier is not matched for a Cyrillic request and a
# proportional face stands in, which wraps the help rows unevenly; Wine has
# no Courier New either. So "Courier" is mapped to "Courier New" and that to
# a fixed-pitch face with Cyrillic letters from the system: Liberation Mono
# (the metrics of Courier New) or else DejaVu Sans Mono.
mono="DejaVu Sans Mono"
fc-list 2>/dev/null | grep -q 'Liberation Mono' && mono="Liberation Mono"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v Courier /d 'Courier New' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d "$mono" /f >/dev/null 2>&1
# The caption buttons are drawn with Wine's Marlett, which this Wine finds only
# in the prefix's own font folder.
marlett=/usr/share/wine/fonts/marlett.ttf
[ -f "$marlett" ] && cp -f "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"

drive() { wine "$driver" "$@"; }

# screenshot NAME "X Y W H": that part of the screen as SHOT_DIR/NAME.png.
screenshot() {
  local x y w h
  read -r x y w h <<<"$2"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shots/$1.png" ||
    fail "screenshot $1"
}

# A dialog opened by the driver, ended by one real key.
dialog_key() { # which key
  drive open "$1" >/dev/null || fail "open $1"
  xdotool key "$2"
  drive closed "$1" || fail "$1 ends on $2"
}

case $mode in
window)
  drive window "$program" || fail "driver checks"
  ;;
keyboard)
  mkdir -p "$shots"
  wine "$program" &
  program_pid=$!
  point=$(drive point-equation | tr -d '\r') || fail "no main window"
  read -r x y <<<"$point"
  [ -n "$x" ] && [ -n "$y" ] || { fail "no place for the click"; exit 1; }
  # Click into the equation field, then type: Tab, Enter and Esc change
  # nothing, so the field ends up with the typed characters alone and the
  # focus stays where it was; the final blank shows every key was handled.
  xdotool mousemove "$x" "$y" click 1
  xdotool type --delay 30 'H2+O2'
  xdotool key Tab
  xdotool type --delay 30 '=H2O'
  xdotool key Return Escape
  xdotool type ' '
  drive typed 'H2+O2=H2O ' || fail "keys in the main window"

  rect=$(drive balance 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O' | tr -d '\r') || fail "balance for the screenshot"
  screenshot main "$rect"
  rect=$(drive open help | tr -d '\r') || fail "open help"
  screenshot help "$rect"
  xdotool key Escape
  drive closed help || fail "Help ends on Esc"
  rect=$(drive open about | tr -d '\r') || fail "open about"
  screenshot about "$rect"
  xdotool key Return
  drive closed about || fail "About ends on Enter"
  dialog_key help Return
  dialog_key about Escape

  # Alt+F4 closes the main window, and the program ends with exit code 0.
  xdotool mousemove "$x" "$y" click 1
  xdotool key alt+F4
  for _ in $(seq 150); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    fail "the program still runs 15 s after Alt+F4"
  else
    wait "$program_pid"
    code=$?
    program_pid=
    [ "$code" -eq 0 ] || fail "exit code $code after Alt+F4"
  fi
  ;;
*)
  echo "usage: $0 window|keyboard BUILD_DIR DRIVER.exe KMOLEWIN.exe [SHOT_DIR]" >&2
  exit 2
  ;;
esac

[ "$failed" -eq 0 ] && echo "PASS: $mode" || echo "FAIL: $mode"
exit "$failed"
