#!/usr/bin/env bash
# Starts the window program kmolewin.exe under Wine on a Linux desktop:
#
#   bash scripts/kmolewin.sh
#
# Builds it first when needed (the MinGW preset, build/mingw), and runs it
# in a Wine prefix of its own, build/mingw/wine/window, made ready on first
# use (about half a minute): a Russian locale, so that the Cyrillic texts
# show; Wine's Marlett for the caption buttons; a fixed-pitch face with
# Cyrillic letters for the Help text. Needs a display (DISPLAY) and the
# packages of scripts/setup.sh. Ends with the program's exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  echo "kmolewin.sh: no display (DISPLAY is not set)" >&2
  exit 1
fi

build=$PWD/build/mingw
program=$build/gui/kmolewin.exe
# Configures and builds only what is missing or out of date; the compiler's
# words are shown only when the build fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { [ -f "$build/CMakeCache.txt" ] || cmake --preset mingw; } >"$log" 2>&1 ||
  ! cmake --build --preset mingw --target kmolewin >>"$log" 2>&1; then
  cat "$log" >&2
  echo "kmolewin.sh: the build of kmolewin.exe failed" >&2
  exit 1
fi
rm -f "$log"

. scripts/wine-env.sh
kmole_wine_env "$build"
export WINEPREFIX=$build/wine/window
kmole_wine_prefix

if [ ! -f "$WINEPREFIX/.kmole-window" ]; then
  # The Help dialog asks for "Courier". Wine maps it to "Courier New", which
  # it does not have, and a proportional face stands in; so "Courier New" is
  # replaced by a fixed-pitch face of the system with Cyrillic letters.
  mono="DejaVu Sans Mono"
  fc-list 2>/dev/null | grep -q 'Liberation Mono' && mono="Liberation Mono"
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v Courier /d 'Courier New' /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d "$mono" /f \
    >/dev/null 2>&1
  # Caption buttons and menu marks are drawn with Wine's Marlett (package
  # fonts-wine), which this Wine finds only in the prefix's own font folder.
  marlett=/usr/share/wine/fonts/marlett.ttf
  [ -f "$marlett" ] && cp -f "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
  touch "$WINEPREFIX/.kmole-window"
fi

exec wine "$program"
