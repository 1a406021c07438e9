#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual X screen large enough for
# DPI-scaled windows, then stops the prefix's wineserver.
#   run_under_wine.sh PREFIX OUTPUT_BASE PROGRAM [ARGUMENTS...]
set -uo pipefail
export WINEPREFIX="$1" WINEDEBUG=-all LANG=C.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml="
out="$2"
shift 2
# Output to files, never a pipe (it stays open while a wineserver lives).
xvfb-run -a -s '-screen 0 2560x1600x24' wine "$@" >"$out.stdout" 2>"$out.stderr"
rc=$?
cat "$out.stdout"
[ "$rc" -eq 0 ] || cat "$out.stderr"
wineserver -k 2>/dev/null || true
exit "$rc"
