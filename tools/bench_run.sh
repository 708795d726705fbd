#!/usr/bin/env bash
# Runs every performance figure of a build tree and prints their table; the raw results stay in
# BUILD/bench-results. Usage: tools/bench_run.sh BUILD (about five minutes on an idle machine).
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
source_root=$(dirname "$tools")
build=$(cd "${1:?usage: bench_run.sh BUILD}" && pwd)
bench=$build/bench
results=$bench/../bench-results
rm -rf "$results"
mkdir -p "$results"
startup_runs=${STARTUP_RUNS:-40}
startup_programs=("$bench/startup_tarvelle" "$bench/startup_empty" "$bench/startup_label")

step() { echo "bench: $*" >&2; }

step "start-up, offscreen ($startup_runs runs each)"
QT_QPA_PLATFORM=offscreen "$bench/startup_driver" "$startup_runs" "${startup_programs[@]}" \
    >"$results/startup_offscreen.json"

if command -v Xvfb >/dev/null; then
    step "start-up, Xvfb ($startup_runs runs each)"
    "$source_root/tests/with_xvfb.sh" env QT_QPA_PLATFORM=xcb \
        "$bench/startup_driver" "$startup_runs" "${startup_programs[@]}" \
        >"$results/startup_xvfb.json"
    step "exec to the first mapped window, Xvfb ($startup_runs runs each)"
    "$source_root/tests/with_xvfb.sh" /usr/bin/python3 "$source_root/bench/first_mapped_window.py" \
        "$startup_runs" "$build/src/app/Tarvelle" "$bench/startup_empty" \
        >"$results/first_map_xvfb.json"
fi

step "price path"
"$bench/bench_price_path" --benchmark_out="$results/price_path.json" \
    --benchmark_out_format=json >"$results/price_path.txt" 2>&1

if [[ -x "$bench/bench_format_float" ]]; then
    step "formatter against snprintf"
    "$bench/bench_format_float" --benchmark_out="$results/format_float.json" \
        --benchmark_out_format=json >"$results/format_float.txt" 2>&1
fi

step "long texts in the edits (about half a minute)"
QT_QPA_PLATFORM=offscreen "$bench/bench_long_texts" >"$results/long_texts.json"

# On an X server where there is one, for the keys of X11's keyboard scheme (Ctrl+K, Ctrl+U) and
# its selection clipboard.
step "each key on long texts beside a plain QLineEdit (about three minutes)"
keys=(env QT_QPA_PLATFORM=offscreen)
if command -v Xvfb >/dev/null; then
    keys=("$source_root/tests/with_xvfb.sh" env QT_QPA_PLATFORM=xcb)
fi
"${keys[@]}" "$bench/bench_long_text_keys" --benchmark_out="$results/long_text_keys.json" \
    --benchmark_out_format=json >"$results/long_text_keys.txt" 2>&1

if [[ -x "$bench/bench_extended_soft" ]]; then
    # Both on one core, the same for both: unpinned, a move between cores moves the figures
    # by more than the two types differ.
    one_core=$(/usr/bin/python3 -c 'import os; print(min(os.sched_getaffinity(0)))')
    step "price without the window on core $one_core: long double, then SoftExtended"
    for variant in "" _soft; do
        taskset -c "$one_core" "$bench/bench_extended$variant" --benchmark_out="$results/extended$variant.json" \
            --benchmark_out_format=json >"$results/extended$variant.txt" 2>&1
    done
    step "exhaustive price check with SoftExtended on all $(nproc) cores"
    "$bench/exhaustive_prices_soft" >"$results/exhaustive_soft_all_cores.json" || true
fi

# The goal is for two cores: the first two that this process may use.
two_cores=$(/usr/bin/python3 -c \
    'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:2])))')
step "exhaustive price check on cores $two_cores"
taskset -c "$two_cores" "$bench/exhaustive_prices" >"$results/exhaustive_two_cores.json" || true
step "exhaustive price check on all $(nproc) cores"
"$bench/exhaustive_prices" >"$results/exhaustive_all_cores.json" || true

/usr/bin/python3 "$tools/bench_report.py" "$results"
