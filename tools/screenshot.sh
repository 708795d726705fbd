#!/usr/bin/env bash
# Renders the calculator's window, active under openbox, to a PNG after computing a call of 01:30
# under a French locale, as the README and the AppStream metainfo show it. QT_SCALE_FACTOR and
# other Qt variables pass through to the program: the README's pictures are
#   tools/screenshot.sh
#   QT_SCALE_FACTOR=2 tools/screenshot.sh docs/screenshot-scale2.png
#   QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark tools/screenshot.sh docs/screenshot-dark.png
#   QT_STYLE_OVERRIDE=Adwaita tools/screenshot.sh docs/screenshot-adwaita.png
#   QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$PWD/tools/themes/high-contrast \
#       tools/screenshot.sh docs/screenshot-high-contrast.png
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
# Under Qt's GTK theme, GTK's own accessibility bridge would put a second, empty application of
# the same process on the bus.
export NO_AT_BRIDGE=1
"$root/tests/with_xvfb.sh" -s "-screen 0 2560x1600x24" "$root/tests/with_openbox.sh" \
    dbus-run-session -- "$root/tests/a11y/with_atspi_bus.sh" /usr/bin/python3 -B "$root/tools/screenshot_window.py" \
    "$program" "$output"
