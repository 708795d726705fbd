#!/usr/bin/env bash
# The window on a screen of DPI dots per inch (Windows' 125 % is 120, 150 % 144, 200 % 192), in a
# Wine prefix of its own whose user has that setting and Windows' own faces: Qt scales the whole
# window, so it opens at its layout's 557 x 332 pixels times DPI / 96 (1114 x 664 at 192); then
# the design test's rows run there, every caption and text measured whole from its pixels.
# Usage: check_high_dpi.sh PROGRAM_FOLDER DPI DESIGN_TEST.exe
set -uo pipefail
usage="usage: check_high_dpi.sh PROGRAM_FOLDER DPI DESIGN_TEST.exe"
stage=${1:?$usage}
dpi=${2:?$usage}
design_test=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
program=
cleanup() {
    [[ -n $program ]] && kill "$program" 2>/dev/null
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
caption="France Télécom vers SFR et Orange"
wineboot -i >/dev/null 2>&1
wineserver -w
"$here/add_windows_fonts.sh" "$WINEPREFIX" || exit 1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w
# Rounded half up, as Qt rounds the scaled size.
expected=$(((557 * dpi + 48) / 96))x$(((332 * dpi + 48) / 96))
wine "$stage/Tarvelle.exe" >/dev/null 2>&1 &
program=$!
size=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1)
    if [[ -n $window ]]; then
        size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
        [[ $size == "$expected" ]] && break
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
program=
if [[ $size != "$expected" ]]; then
    echo "at $dpi dpi the window is ${size:-not shown}, expected $expected" >&2
    exit 1
fi
echo "at $dpi dpi the window opens at $size, its layout times $dpi / 96"
"$here/../../tools/windows/wine_run.sh" "$design_test"
