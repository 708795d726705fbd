#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only those missing.
set -euo pipefail
cd "$(dirname "$0")"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' debian-packages.txt)
missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "setup: installing ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

# Another package manager (an unattended upgrade, a second setup) may hold apt's locks for a
# while: an apt command that fails on a lock is tried again every SETUP_LOCK_RETRY_SECONDS, with
# a message, for at most SETUP_LOCK_WAIT_SECONDS; any other failure ends the setup at once.
lock_wait=${SETUP_LOCK_WAIT_SECONDS:-600}
retry_pause=${SETUP_LOCK_RETRY_SECONDS:-5}
apt_when_free() {
    local deadline=$((SECONDS + lock_wait)) output status
    while true; do
        status=0
        output=$("${sudo[@]}" "$@" 2>&1) || status=$?
        [[ -n $output ]] && printf '%s\n' "$output"
        [[ $status -eq 0 ]] && return 0
        if ! grep -qiE 'could not get lock|unable to acquire the dpkg frontend lock|unable to lock' \
            <<<"$output"; then
            return "$status"
        fi
        if ((SECONDS >= deadline)); then
            echo "setup: the package manager is still busy after ${lock_wait} s; try again later" >&2
            return "$status"
        fi
        echo "setup: another package manager holds its lock; waiting (at most ${lock_wait} s)" >&2
        sleep "$retry_pause"
    done
}
apt_when_free apt-get update -qq
apt_when_free apt-get install -y -qq --no-install-recommends "${missing[@]}"
