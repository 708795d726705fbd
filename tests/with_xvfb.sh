#!/usr/bin/env bash
# Runs a command on a private Xvfb display. The server picks a free display number itself and
# reports it (-displayfd), so runs started at the same moment never race for one number as
# xvfb-run -a does. -noreset keeps the server up when its last client leaves, so a client that
# connects just then (a test's probe gone, the program not yet there) never meets a server
# that is resetting. The screen is 1280x1024 at 24 bits unless SERVER_ARGS say otherwise.
# Usage: with_xvfb.sh [-s "SERVER_ARGS"] COMMAND [ARG...]
set -uo pipefail
server_args=(-screen 0 1280x1024x24)
if [[ ${1:-} == -s ]]; then
    read -ra server_args <<<"$2"
    shift 2
fi
if ! command -v Xvfb >/dev/null; then
    echo "with_xvfb: no Xvfb: is the Debian package xvfb installed?" >&2
    exit 1
fi
work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -noreset "${server_args[@]}" 3>"$work/display" 2>"$work/log" &
server_pid=$!
# The number arrives once the server accepts connections; end of file means it failed.
if ! read -r -t 30 number <"$work/display" || [[ -z $number ]]; then
    echo "with_xvfb: Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
