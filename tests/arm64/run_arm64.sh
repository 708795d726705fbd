#!/usr/bin/env bash
# Runs the output driver built for x86-64 (the x87 unit's long double) and the one built for
# arm64 (SoftExtended) under qemu-user, and fails unless both print the same bytes. qemu is
# called directly, with the cross C library as its root, so that no binfmt registration is
# needed. Usage: run_arm64.sh NATIVE_DRIVER ARM64_DRIVER PRICE_STEP
set -euo pipefail
native=${1:?usage: run_arm64.sh NATIVE_DRIVER ARM64_DRIVER PRICE_STEP}
arm64=${2:?usage: run_arm64.sh NATIVE_DRIVER ARM64_DRIVER PRICE_STEP}
step=${3:?usage: run_arm64.sh NATIVE_DRIVER ARM64_DRIVER PRICE_STEP}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$native" "$step" >"$out/x86-64.txt"
qemu-aarch64-static -L /usr/aarch64-linux-gnu "$arm64" "$step" >"$out/arm64.txt"
prices=$(( 2 * ((86400000 + step - 1) / step) ))
if ! cmp -s "$out/x86-64.txt" "$out/arm64.txt"; then
    echo "arm64: outputs differ from x86-64's; the first differences:" >&2
    diff "$out/x86-64.txt" "$out/arm64.txt" | head -20 >&2
    exit 1
fi
echo "arm64 under qemu-user: $(wc -l <"$out/arm64.txt") lines equal to x86-64's" \
     "(arithmetic, conversions, formatter, $prices prices: one millisecond in $step, both rates)"
