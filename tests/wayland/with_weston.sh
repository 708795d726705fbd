#!/usr/bin/env bash
# Runs a command beside a headless Weston of its own, with WAYLAND_DISPLAY naming its socket in a
# private runtime directory, so that nothing reaches the desktop's compositor.
# Usage: with_weston.sh COMMAND [ARG...]
set -uo pipefail
if ! command -v weston >/dev/null; then
    echo "with_weston: no weston: is the Debian package weston installed?" >&2
    exit 1
fi
runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor=
cleanup() {
    [[ -n $compositor ]] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=tarvelle-test
unset DISPLAY
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
compositor=$!
# The socket appears once Weston accepts clients; give up after 30 seconds.
for _ in $(seq 300); do
    [[ -S $runtime/$WAYLAND_DISPLAY ]] && break
    if ! kill -0 "$compositor" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [[ ! -S $runtime/$WAYLAND_DISPLAY ]]; then
    echo "with_weston: Weston did not start:" >&2
    cat "$runtime/weston.log" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
