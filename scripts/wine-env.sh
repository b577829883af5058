# SPDX-License-Identifier: MIT
# Run rather than sourced, it only says what it is for: its functions are
# for the scripts that source it, and it leaves their names alone (no usage
# function of its own, which would replace theirs).
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  text=$(cat <<'EOF'
Usage: . scripts/wine-env.sh   (sourced by a bash script, never run)

The environment and the Wine prefix that every Windows program of a MinGW
build tree runs in, for the Wine test scripts and scripts/kmolewin.sh,
scripts/screenshot.sh and scripts/wine-run.sh. Sourcing it defines:
  kmole_wine_env BUILD_DIR  exports WINEPREFIX (BUILD_DIR/wine/prefix) and
                            the other Wine settings
  kmole_wine_prefix         creates the prefix once and starts its server
  kmole_xvfb SIZE           starts Xvfb on a free display (DISPLAY,
                            KMOLE_XVFB_PID)

Example:
  bash -c '. scripts/wine-env.sh && kmole_wine_env build/mingw && kmole_wine_prefix'
EOF
  )
  case "${1:-}" in
    -h | --help) echo "$text"; exit 0 ;;
    *) echo "$text" >&2; exit 2 ;;
  esac
fi

# Sourced by the Wine test scripts: the environment and the Wine prefix that
# every Windows program of a MinGW build tree runs in.
#
# kmole_wine_env BUILD_DIR  exports WINEPREFIX (BUILD_DIR/wine/prefix) and the
#                           settings below; run it before any wine command.
#                           It sets KMOLE_WINE_DESKTOP, the size of the one
#                           Wine desktop a new prefix puts every window in;
#                           empty, a new prefix shows them on the user's own.
# kmole_wine_prefix         creates the prefix once (several callers at the same
#                           time wait for the first one under a lock), with the
#                           desktop and the fonts of kmole_wine_window_setup,
#                           then makes sure its Wine server is running and
#                           stays up for a few seconds after its last program
#                           ends, so that a run of tests does not start Wine
#                           afresh for each one. It ends by itself when idle.
# kmole_xvfb SIZE           starts Xvfb with a screen of SIZE (800x600) on a
#                           free display, exports DISPLAY and sets
#                           KMOLE_XVFB_PID; the caller stops it. Fails, with
#                           no Xvfb left running, when none comes up.

KMOLE_DESKTOP_SIZE=800x600 # the Xvfb screen and the Wine desktop are one size

kmole_wine_env() {
  export WINEPREFIX="$1/wine/prefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko download prompts, no menu entries written to $HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # The window shows its Russian texts only under a Russian locale.
  export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
  # The size of the Wine desktop made in a new prefix (see below).
  KMOLE_WINE_DESKTOP=$KMOLE_DESKTOP_SIZE
}

# The settings the window needs in the prefix, made once with it.
kmole_wine_window_setup() {
  # In the tests' prefix every window goes into one Wine desktop of the
  # screen's size: it draws the window frames and captions, which a bare X
  # server without a window manager does not. (KMOLE_WINE_DESKTOP empty: the
  # windows go on the user's own desktop.)
  if [ -n "${KMOLE_WINE_DESKTOP:-}" ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$KMOLE_WINE_DESKTOP" /f
  fi
  # Fonts. The Help dialog asks for "Courier" with the default character
  # set. Wine's own raster Courier is not matched for a Cyrillic request and
  # a proportional face stands in, which wraps the help rows unevenly; Wine
  # has no Courier New either. So "Courier" is mapped to "Courier New" and
  # that to a fixed-pitch face with Cyrillic letters from the system:
  # Liberation Mono (the metrics of Courier New) or else DejaVu Sans Mono.
  local mono="DejaVu Sans Mono"
  grep -q 'Liberation Mono' <<< "$(fc-list 2>/dev/null)" && mono="Liberation Mono"
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v Courier /d 'Courier New' /f
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d "$mono" /f
  # The caption buttons are drawn with Wine's Marlett, which this Wine finds
  # only in the prefix's own font folder.
  local marlett=/usr/share/wine/fonts/marlett.ttf
  [ ! -f "$marlett" ] || cp -f "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
}

kmole_wine_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.kmole-window-ready" ]; then
      rm -rf "$WINEPREFIX"
      DISPLAY= wine wineboot -i >/dev/null 2>&1
      DISPLAY= kmole_wine_window_setup >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.kmole-window-ready"
    fi
  ) 9>"$(dirname "$WINEPREFIX")/prefix.lock"
  # Starts a server that lingers 5 seconds when idle; fails harmlessly when
  # one is running already. A new one gets Wine's background programs started
  # at once, by a program with no standard streams: they would otherwise keep
  # those of the first test open (and a test runner waiting) while they run.
  if wineserver -p5 </dev/null >/dev/null 2>&1; then
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  fi
}

kmole_xvfb() {
  local report
  report=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$report" >/dev/null 2>&1 &
  KMOLE_XVFB_PID=$!
  for _ in $(seq 200); do
    if [ -s "$report" ]; then
      export DISPLAY=":$(head -n1 "$report")"
      rm -f "$report"
      return 0
    fi
    kill -0 "$KMOLE_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$report"
  kill "$KMOLE_XVFB_PID" 2>/dev/null
  echo "cannot start Xvfb" >&2
  return 1
}
