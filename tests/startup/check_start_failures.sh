#!/usr/bin/env bash
# Starts the program where no windowing platform can start: with no display, with a display that
# nobody serves and with an unknown platform. Each must end with status 1 (not by a signal), say
# nothing on the standard output and one French line on the standard error, naming what is
# missing and the headless way to run it.
# Usage: check_start_failures.sh PROGRAM
set -uo pipefail
program=$1
failures=0
# French typography puts no-break spaces inside guillemets.
nbsp=$'\xc2\xa0'
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# check NAME EXPECTED-TEXT [VARIABLE=VALUE...]: runs the program in an environment of only these
# variables besides PATH and HOME, so that no display or platform of the caller leaks in.
check() {
    local name=$1 expected=$2
    shift 2
    env -i PATH="$PATH" HOME="$HOME" LANG=C.UTF-8 "$@" timeout 20 "$program" >"$out" 2>"$err"
    local status=$? problems=()
    [[ $status -eq 1 ]] || problems+=("status $status instead of 1")
    [[ -s $out ]] && problems+=("it wrote on the standard output: $(head -c 200 "$out")")
    local lines
    lines=$(wc -l <"$err")
    [[ $lines -eq 1 ]] || problems+=("$lines lines on the standard error instead of one")
    local line
    line=$(head -n 1 "$err")
    [[ $line == *"$expected"* ]] || problems+=("no '$expected' in the line")
    [[ $line == *"xvfb-run "* ]] || problems+=("no 'xvfb-run' in the line")
    if ((${#problems[@]})); then
        echo "FAIL: $name:"
        printf '  %s\n' "${problems[@]}"
        echo "  standard error:"
        sed 's/^/    /' "$err"
        failures=$((failures + 1))
    else
        echo "ok: $name: $line"
    fi
}

check "no display" "aucun écran graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)"
# No server listens on display 65000 (its TCP port would lie beyond 65535).
check "unreachable display" "impossible de joindre l'écran «${nbsp}:65000${nbsp}» (DISPLAY)" DISPLAY=:65000
check "unknown platform" "la plateforme graphique «${nbsp}bogus${nbsp}» (QT_QPA_PLATFORM) n'existe pas" \
    QT_QPA_PLATFORM=bogus DISPLAY=:65000
exit $((failures > 0))
