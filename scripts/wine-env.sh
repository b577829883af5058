# Sourced by the Wine test scripts: the environment and the Wine prefix that
# every Windows program of a MinGW build tree runs in.
#
# kmole_wine_env BUILD_DIR  exports WINEPREFIX (BUILD_DIR/wine/prefix) and the
#                           settings below; run it before any wine command.
# kmole_wine_prefix         creates the prefix once (several callers at the same
#                           time wait for the first one under a lock), then
#                           makes sure its Wine server is running and stays up
#                           for a few seconds after its last program ends, so
#                           that a run of tests does not start Wine afresh for
#                           each one. It ends by itself when left idle.

kmole_wine_env() {
  export WINEPREFIX="$1/wine/prefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko download prompts, no menu entries written to $HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # The window shows its Russian texts only under a Russian locale.
  export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
}

kmole_wine_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.kmole-ready" ]; then
      rm -rf "$WINEPREFIX"
      DISPLAY= wine wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.kmole-ready"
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
