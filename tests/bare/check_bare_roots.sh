#!/usr/bin/env bash
# make test-bare: check_bare_root.sh for each release, in both modes (a new user's README
# commands, and the Debian way of building the package), all at once: each root spends much of
# its time unpacking packages, which leaves processors to the others. Their outputs are shown one
# after the other, whole, as each ends. JOBS is shared out between them.
# Usage: check_bare_roots.sh LOG_DIR JOBS RELEASE...
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
logs=${1:?usage: check_bare_roots.sh LOG_DIR JOBS RELEASE...}
jobs=${2:?usage: check_bare_roots.sh LOG_DIR JOBS RELEASE...}
shift 2
mkdir -p "$logs"
checks=()
for release; do
    checks+=("$release user" "$release debian-way")
done
share=$(((jobs + ${#checks[@]} - 1) / ${#checks[@]}))
declare -A pids=()
for check in "${checks[@]}"; do
    read -r release mode <<<"$check"
    bash "$here/check_bare_root.sh" "$release" "$mode" "$logs" "$share" \
        >"$logs/$release-$mode.out" 2>&1 &
    pids[$check]=$!
done
failed=0
for check in "${checks[@]}"; do
    read -r release mode <<<"$check"
    wait "${pids[$check]}" || failed=$((failed + 1))
    cat "$logs/$release-$mode.out"
done
echo "bare roots: $((${#checks[@]} - failed)) of ${#checks[@]} checks passed"
((failed == 0))
