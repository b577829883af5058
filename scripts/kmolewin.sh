#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/kmolewin.sh

Starts the window program kmolewin.exe under Wine on a Linux desktop. Builds
it first when needed (the mingw preset, build/mingw) and runs it in a Wine
prefix of its own, build/mingw/wine/window, made ready on first use (about
half a minute). Needs a display (DISPLAY) and the packages of
scripts/setup.sh. Ends with the program's exit code.

Example:
  bash scripts/kmolewin.sh
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# The prefix has a Russian locale, so that the Cyrillic texts show; Wine's
# Marlett for the caption buttons; a fixed-pitch face with Cyrillic letters
# for the Help text.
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
# The window on the user's own desktop; the prefix comes with the fonts the
# window needs (kmole_wine_window_setup in scripts/wine-env.sh).
KMOLE_WINE_DESKTOP=
kmole_wine_prefix
touch "$WINEPREFIX/.kmole-window"

exec wine "$program"
