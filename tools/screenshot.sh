#!/usr/bin/env bash
# Renders the calculator's window to a PNG after computing a call of 01:30 under a French locale,
# as the README and the AppStream metainfo show it. QT_SCALE_FACTOR and other Qt variables pass
# through to the program.
# Usage: tools/screenshot.sh [OUTPUT.png [PROGRAM]]
#   defaults: docs/screenshot.png and build/src/app/Tarvelle (run `make build` first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$root/docs/screenshot.png}")
program=$(realpath -m "${2:-$root/build/src/app/Tarvelle}")
if [[ ! -x $program ]]; then
    echo "screenshot: no program at $program: build it first (make build)" >&2
    exit 1
fi
mkdir -p "$(dirname "$output")"
xvfb-run -a -s "-screen 0 2560x1600x24" dbus-run-session -- \
    "$root/tests/a11y/with_atspi_bus.sh" /usr/bin/python3 -B "$root/tools/screenshot_window.py" \
    "$program" "$output"
