#!/bin/sh
# run_fuzzer.sh FUZZER CORPUS SEEDS ARTIFACTS
# Runs one libFuzzer target for FUZZ_SECONDS seconds (default 4) on FUZZ_WORKERS processes
# (default 1), from the committed SEEDS and the CORPUS that earlier runs grew. A crash, a leak, a
# hang or a broken property stops it with a non-zero status and leaves the input in ARTIFACTS.
set -eu
fuzzer=$1 corpus=$2 seeds=$3 artifacts=$4
seconds=${FUZZ_SECONDS:-4}
workers=${FUZZ_WORKERS:-1}
mkdir -p "$corpus" "$artifacts"
set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/"
if [ "$workers" -gt 1 ]; then
    set -- "$@" -fork="$workers"
fi
exec "$fuzzer" "$@" "$corpus" "$seeds"
