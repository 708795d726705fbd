#!/usr/bin/env bash
# The window on a screen of 192 dots per inch (Windows' 200 % scale), in a Wine prefix of its own
# whose user has that setting: Qt scales the whole window, so it opens at twice the size of its
# layout, 1114 x 664 pixels for 557 x 332.
# Usage: check_high_dpi.sh PROGRAM_FOLDER
set -uo pipefail
stage=${1:?usage: check_high_dpi.sh PROGRAM_FOLDER}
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
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wineserver -w
wine "$stage/Tarvelle.exe" >/dev/null 2>&1 &
program=$!
size=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1)
    if [[ -n $window ]]; then
        size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
        [[ $size == 1114x664 ]] && break
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if [[ $size != 1114x664 ]]; then
    echo "at 192 dpi the window is ${size:-not shown}, expected 1114x664" >&2
    exit 1
fi
echo "at 192 dpi the window opens at $size, twice its layout"
