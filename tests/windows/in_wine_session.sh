#!/usr/bin/env bash
# Runs a command in a Wine session on the current X display: Openbox as the window manager, the
# build tree's Wine prefix made (once) and its wineserver kept up until the command ends.
# Usage: in_wine_session.sh WINDOWS_BUILD COMMAND [ARG...]
set -uo pipefail
out=$(cd "${1:?usage: in_wine_session.sh WINDOWS_BUILD COMMAND [ARG...]}" && pwd)
shift
export WINEPREFIX=${WINEPREFIX:-$out/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wineserver -p
cleanup() {
    wineserver -k 2>/dev/null
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
}
trap cleanup EXIT
# A fresh prefix takes some 20 s; wineboot returns once it is ready.
wineboot -u >/dev/null 2>&1
status=0
"$@" || status=$?
exit "$status"
