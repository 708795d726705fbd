#!/usr/bin/env bash
# Runs one step of a make target with one line saying what it does, its output kept in a log:
# shown whole when the step fails or warns, so that a warning is never lost, and otherwise left
# in the log. Usage: quietly.sh WHAT LOG COMMAND...
set -uo pipefail
what=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
echo "$what (output in $log)"
status=0
"$@" >"$log" 2>&1 || status=$?
if ((status != 0)) || grep -qE '[Ww]arning:|CMake Warning|Auto(Moc|Uic|Rcc).*[Ww]arning' "$log"; then
    cat "$log"
fi
exit "$status"
