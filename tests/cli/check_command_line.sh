#!/usr/bin/env bash
# The built program answers --help and --version on a machine without any display: no X or
# Wayland server, and the X11 platform forced, which would abort at once if Qt were started.
# Usage: check_command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@"
}

out=$(run --version 2>&1)
status=$?
[[ $status == 0 ]] || fail "--version exits with $status"
[[ $out == "Tarvelle $version" ]] || fail "--version prints '$out', expected 'Tarvelle $version'"

out=$(run -platform offscreen appel.txt --help 2>&1)
status=$?
[[ $status == 0 ]] || fail "--help exits with $status"
[[ $out == "Usage : ${program##*/} [OPTION]"* ]] || fail "--help prints '$out'"

# A full disk must not pass for a printed answer.
if run --version >/dev/full 2>/dev/null; then
    fail "--version into a full disk exits with 0"
fi

if ((failures > 0)); then
    exit 1
fi
echo "--help and --version answered without a display"
