#!/usr/bin/env bash
# The tests' private Wine prefix in the build folder.
#   wine_prefix.sh make PREFIX   creates it once (about 13 s; later calls return at once)
#   wine_prefix.sh stop PREFIX   stops its wineserver
set -euo pipefail
export WINEPREFIX="$2" WINEARCH=win64 WINEDEBUG=-all LANG=C.UTF-8
# No downloads of the .NET and HTML engines while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
case "$1" in
  make)
    [ -f "$WINEPREFIX/system.reg" ] && exit 0
    mkdir -p "$WINEPREFIX"
    # Output to a file: a pipe while a wineserver lives never closes.
    if ! xvfb-run -a wine wineboot --init >"$WINEPREFIX.log" 2>&1; then
      cat "$WINEPREFIX.log"
      exit 1
    fi
    wineserver -w
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    ;;
esac
