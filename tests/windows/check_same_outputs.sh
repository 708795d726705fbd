#!/usr/bin/env bash
# Runs the output driver of the host build and that of the Windows build under Wine, and fails
# unless both print the same bytes: the extended type's arithmetic and conversions, the
# formatter's rows and the prices of every PRICE_STEP-th millisecond at both rates.
# Usage: check_same_outputs.sh HOST_DRIVER WINDOWS_DRIVER PRICE_STEP WINE_RUN
set -euo pipefail
usage="usage: check_same_outputs.sh HOST_DRIVER WINDOWS_DRIVER PRICE_STEP WINE_RUN"
host=${1:?$usage}
windows=${2:?$usage}
step=${3:?$usage}
wine_run=${4:?$usage}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$host" "$step" >"$out/linux.txt"
"$wine_run" "$windows" "$step" >"$out/windows-crlf.txt"
# The C library of Windows ends text lines with CR LF: one CR a line, and no other.
if [[ $(tr -cd '\r' <"$out/windows-crlf.txt" | wc -c) -ne $(wc -l <"$out/windows-crlf.txt") ]]; then
    echo "windows: a line of the output does not end in CR LF" >&2
    exit 1
fi
tr -d '\r' <"$out/windows-crlf.txt" >"$out/windows.txt"
if ! cmp -s "$out/linux.txt" "$out/windows.txt"; then
    echo "windows: outputs differ from Linux's; the first differences:" >&2
    diff "$out/linux.txt" "$out/windows.txt" | head -20 >&2
    exit 1
fi
echo "windows under Wine: $(wc -l <"$out/windows.txt") lines equal to Linux's" \
     "(arithmetic, conversions, formatter, prices: one millisecond in $step, both rates)"
