#!/usr/bin/env bash
# The installed program's task bar button as Windows' task bar finds it among the top-level
# windows (tests/windows/task_bar_button): one button, labelled with the application's title,
# whose window owns the captioned one; the button's Close closes the window, and the program ends
# with status 0.
# Usage: check_task_bar.sh PROGRAM_FOLDER HELPERS_FOLDER
set -uo pipefail
stage=${1:?usage: check_task_bar.sh PROGRAM_FOLDER HELPERS_FOLDER}
helpers=${2:?usage: check_task_bar.sh PROGRAM_FOLDER HELPERS_FOLDER}
caption="France Télécom vers SFR et Orange"
wine "$stage/Tarvelle.exe" 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null' EXIT
seen=$(wine "$helpers/task_bar_button.exe" "$caption" close 2>/dev/null | tr -d '\r')
expected=$'button Tarvelle\nowner Tarvelle'
if [[ $seen != "$expected" ]]; then
    echo "FAIL: the program's task bar buttons and its window's owner:"$'\n'"$seen"
    echo "expected:"$'\n'"$expected"
    exit 1
fi
wait "$program"
status=$?
if ((status != 0)); then
    echo "FAIL: closed from its button, the program ended with status $status"
    exit 1
fi
echo "one task bar button, Tarvelle, owning the window; its Close ended the program with status 0"
