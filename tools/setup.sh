#!/usr/bin/env bash
# Installs the Debian packages of the given layers (tools/packages/LAYER.txt; the build layer
# always) that are missing, and only those: make run needs the build layer alone, make test adds
# the test, deb and arm64 layers. Usage: setup.sh [LAYER...]
set -euo pipefail
cd "$(dirname "$0")/packages"
wanted=()
for layer in build "$@"; do
    if [[ ! -f $layer.txt ]]; then
        echo "setup: no package layer '$layer' (tools/packages/$layer.txt)" >&2
        exit 2
    fi
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$layer.txt")
done
mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | sort -u)

# A package whose triggers have yet to run (another apt is still at work, say) is unpacked and
# configured: it counts as installed, as it does for dpkg's own dependencies.
declare -A present=()
while read -r pkg _ flag state; do
    if [[ $flag == ok && $state =~ ^(installed|triggers-pending|triggers-awaited)$ ]]; then
        present[$pkg]=1
    fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
    [[ -n ${present[$pkg]:-} ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "setup: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    # A bare Debian has no sudo: the user is told what to run as root instead, in one line.
    if ! command -v sudo >/dev/null; then
        echo "setup: installing needs root, and there is no sudo: as root, run" \
            "'apt-get install ${missing[*]}' (or 'apt-get install sudo'), then this command again" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# Another package manager (an unattended upgrade, a second setup) may hold apt's locks for a
# while: an apt command that fails on a lock is tried again every SETUP_LOCK_RETRY_SECONDS, for
# at most SETUP_LOCK_WAIT_SECONDS, with one line saying so and none of apt's lock errors; any
# other failure ends the setup at once, with apt's own words.
lock_wait=${SETUP_LOCK_WAIT_SECONDS:-600}
retry_pause=${SETUP_LOCK_RETRY_SECONDS:-5}
said_waiting=false
apt_when_free() {
    local deadline=$((SECONDS + lock_wait)) output status
    while true; do
        status=0
        output=$("${sudo[@]}" "$@" 2>&1) || status=$?
        if [[ $status -eq 0 ]] ||
            ! grep -qiE 'could not get lock|unable to acquire the dpkg frontend lock|unable to lock' \
                <<<"$output"; then
            [[ -n $output ]] && printf '%s\n' "$output"
            return "$status"
        fi
        # Said before the deadline is looked at, so that any wait at all is announced, however
        # slow the first try was.
        if ((lock_wait > 0)) && ! $said_waiting; then
            echo "setup: another package manager is at work; waiting for it (at most ${lock_wait} s)" >&2
            said_waiting=true
        fi
        if ((SECONDS >= deadline)); then
            echo "setup: the package manager is still busy after ${lock_wait} s; try again later" >&2
            return "$status"
        fi
        sleep "$retry_pause"
    done
}
apt_when_free apt-get update -qq
apt_when_free apt-get install -y -qq --no-install-recommends "${missing[@]}"
