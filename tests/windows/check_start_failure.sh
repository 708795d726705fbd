#!/usr/bin/env bash
# The program's folder without its windows plugin: the program must show one French message box
# saying so, and end with status 1 once the box is acknowledged (with Enter, as a user would);
# not abort, nor leave a second box. The same line goes to the standard error.
# Usage: check_start_failure.sh PROGRAM_FOLDER
set -uo pipefail
stage=${1:?usage: check_start_failure.sh PROGRAM_FOLDER}
work=$(mktemp -d)
program=
cleanup() {
    [[ -n $program ]] && kill "$program" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$stage" "$work/Tarvelle"
rm "$work/Tarvelle/platforms/qwindows.dll"
wine "$work/Tarvelle/Tarvelle.exe" 2>"$work/stderr" &
program=$!
box=
for _ in $(seq 600); do
    box=$(xdotool search --onlyvisible --name '^Tarvelle$' 2>/dev/null | head -1)
    [[ -n $box ]] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $box ]]; then
    echo "no message box titled Tarvelle appeared" >&2
    cat "$work/stderr" >&2
    exit 1
fi
# Enter goes to the active window: the box once the window manager has given it the focus.
xdotool windowactivate "$box" 2>/dev/null
for _ in $(seq 300); do
    [[ $(xdotool getactivewindow 2>/dev/null) == "$box" ]] && break
    sleep 0.1
done
xdotool key Return
for _ in $(seq 300); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
    echo "the program still runs 30 s after its box was acknowledged: a second box?" >&2
    xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null
    exit 1
fi
status=0
wait "$program" || status=$?
program=
expected="Tarvelle ne peut pas démarrer : le greffon graphique de Windows (platforms\\qwindows.dll) manque ou ne se charge pas. Réinstallez le programme."
line=$(tr -d '\r' <"$work/stderr" | sed 's/\xc2\xa0/ /g' | grep -v '^[0-9a-f]*:\(err\|fixme\)' | tail -1)
if [[ $status -ne 1 ]]; then
    echo "exit status $status after the box, expected 1" >&2
    exit 1
fi
if [[ $line != "$expected" ]]; then
    echo "standard error says: $line" >&2
    echo "expected:            $expected" >&2
    exit 1
fi
echo "one box titled Tarvelle, then status 1; the standard error says: $line"
