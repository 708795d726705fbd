#!/usr/bin/env bash
# Runs a command under openbox on the X display of $DISPLAY, once the window manager has taken
# the screen (it names itself on the root window), and ends openbox afterwards. OPENBOX_CONFIG
# names an rc.xml of openbox's (its built-in defaults otherwise).
# Usage: with_openbox.sh COMMAND [ARG...]
set -uo pipefail
if ! command -v openbox >/dev/null; then
    echo "with_openbox: no openbox: is the Debian package openbox installed?" >&2
    exit 1
fi
openbox --sm-disable --config-file "${OPENBOX_CONFIG:-/dev/null}" >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
if ! /usr/bin/python3 - <<'PYTHON'; then
import time
from Xlib import display
dpy = display.Display()
check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
deadline = time.monotonic() + 30
while dpy.screen().root.get_full_property(check, 0) is None:
    if time.monotonic() > deadline:
        raise SystemExit("with_openbox: openbox did not take the screen")
    time.sleep(0.02)
PYTHON
    exit 1
fi
"$@"
