#!/usr/bin/env bash
# Runs the output driver built for x86-64 (the x87 unit's long double) and the one built for
# arm64 (SoftExtended) under qemu-user, in the arm64 root (tools/arm64/emulate.sh), and fails
# unless both print the same bytes.
# Usage: run_arm64.sh ROOT NATIVE_DRIVER ARM64_DRIVER PRICE_STEP
set -euo pipefail
usage="usage: run_arm64.sh ROOT NATIVE_DRIVER ARM64_DRIVER PRICE_STEP"
root=${1:?$usage}
native=${2:?$usage}
arm64=${3:?$usage}
step=${4:?$usage}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$native" "$step" >"$out/x86-64.txt"
bash "$(dirname "$0")/../../tools/arm64/emulate.sh" "$root" "$arm64" "$step" >"$out/arm64.txt"
prices=$(( 2 * ((86400000 + step - 1) / step) ))
if ! cmp -s "$out/x86-64.txt" "$out/arm64.txt"; then
    echo "arm64: outputs differ from x86-64's; the first differences:" >&2
    diff "$out/x86-64.txt" "$out/arm64.txt" | head -20 >&2
    exit 1
fi
echo "arm64 under qemu-user: $(wc -l <"$out/arm64.txt") lines equal to x86-64's" \
     "(arithmetic, conversions, formatter, $prices prices: one millisecond in $step, both rates)"
