#!/usr/bin/env bash
# Runs a command in a Wine session on the current X display: Openbox as the window manager, the
# build tree's Wine prefix made (once) and its wineserver kept up until the command ends.
# Usage: in_wine_session.sh WINDOWS_BUILD COMMAND [ARG...]
set -uo pipefail
out=$(cd "${1:?usage: in_wine_session.sh WINDOWS_BUILD COMMAND [ARG...]}" && pwd)
shift
export WINEPREFIX=${WINEPREFIX:-$out/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# Wine gives the Windows user the regional settings of the Unix locale: a French user's, from a
# French locale built here once, since a fresh Debian has none (a test's own LANG still wins).
locales=$out/locale
if [[ ! -d $locales/fr_FR.UTF-8 ]]; then
    mkdir -p "$locales"
    localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8"
fi
export LOCPATH=$locales LANG=fr_FR.UTF-8 LC_ALL=
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wineserver -p
cleanup() {
    wineserver -k 2>/dev/null
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
}
trap cleanup EXIT
# A fresh prefix takes some 20 s; wineboot returns once it is ready. Its faces are Windows' own.
wineboot -u >/dev/null 2>&1
"$(dirname "$0")/add_windows_fonts.sh" "$WINEPREFIX" || exit 1
status=0
"$@" || status=$?
exit "$status"
