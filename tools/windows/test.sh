#!/usr/bin/env bash
# make test-windows: every test of a Windows build tree, under Wine, on a private Xvfb display
# with a window manager (Openbox), through ctest. The tree's Wine prefix is made once; one
# wineserver serves the whole run.
# Usage: test.sh WINDOWS_BUILD [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(cd "${1:?usage: test.sh WINDOWS_BUILD [JOBS]}" && pwd)
jobs=${2:-$(nproc)}
exec "$root/tests/with_xvfb.sh" bash "$root/tests/windows/in_wine_session.sh" "$out" \
    ctest --test-dir "$out" --output-on-failure -j "$jobs"
