#!/usr/bin/env bash
# Runs a command on the X display of $DISPLAY while xsettingsd, an XSETTINGS manager as desktops
# run one, announces the settings of CONFIG (xsettingsd's own format: `Net/ThemeName
# "HighContrast"`), once it owns the screen's settings selection; ends it afterwards. The command
# may change the settings as a desktop does: it finds a copy of CONFIG at $XSETTINGSD_CONFIG, which
# xsettingsd reads again on SIGHUP to $XSETTINGSD_PID.
# Usage: with_xsettingsd.sh CONFIG COMMAND [ARG...]
set -uo pipefail
config=${1:?usage: with_xsettingsd.sh CONFIG COMMAND [ARG...]}
shift
if ! command -v xsettingsd >/dev/null; then
    echo "with_xsettingsd: no xsettingsd: is the Debian package xsettingsd installed?" >&2
    exit 1
fi
work=$(mktemp -d)
cp "$config" "$work/config"
xsettingsd --config "$work/config" >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null; rm -rf "$work"' EXIT
if ! /usr/bin/python3 - <<'PYTHON'; then
import time
from Xlib import X, display
dpy = display.Display()
selection = dpy.intern_atom("_XSETTINGS_S%d" % dpy.get_default_screen())
deadline = time.monotonic() + 30
while dpy.get_selection_owner(selection) == X.NONE:
    if time.monotonic() > deadline:
        raise SystemExit("with_xsettingsd: xsettingsd did not take the settings selection")
    time.sleep(0.02)
PYTHON
    exit 1
fi
XSETTINGSD_CONFIG="$work/config" XSETTINGSD_PID=$manager "$@"
