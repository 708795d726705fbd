#!/usr/bin/env bash
# make test starts the build of Qt for Windows (build_qt.sh) at once, in the background and at
# the lowest CPU priority, so that it takes the processor time that the Linux trees leave idle
# (configure steps, links, tests waiting on a display or a screen reader) instead of running
# alone after them; the Linux trees keep the processors whenever they want them. make windows
# then waits for it (build_qt.sh's lock) and finds Qt built, or builds it itself when the early
# build failed. A failure is said at once on make's own output, since only the log would show it
# otherwise. The early build stops when the make that started it ends.
# Usage: build_qt_early.sh MAKE_PID JOBS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
make_pid=${1:?usage: build_qt_early.sh MAKE_PID JOBS}
jobs=${2:?usage: build_qt_early.sh MAKE_PID JOBS}
log=${TARVELLE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelle}/qt-early.log
mkdir -p "$(dirname "$log")"
echo "Building Qt for Windows in the background, at low priority (log in $log)"
# A process group of its own, so that the whole build can be stopped at once; not a session of
# its own, which would put it in a scheduling group of its own too (the kernel's autogroups),
# where its low priority would count for nothing against the make's.
set -m
(
    if ! QT_JOBS=$jobs nice -n 19 bash "$here/build_qt.sh" >"$log" 2>&1 </dev/null; then
        echo "Qt for Windows: the early build failed ($(tail -n 1 "$log")); make windows will" \
            "try again, log in $log" >&2
    fi
) </dev/null &
build=$!
set +m
(
    tail --pid="$make_pid" -f /dev/null
    kill -TERM -- "-$build" 2>/dev/null || true
) >/dev/null 2>&1 </dev/null &
