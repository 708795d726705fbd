#!/usr/bin/env bash
# tools/setup.sh against stand-ins for dpkg-query, apt-get and sudo: it installs only the
# packages that are not configured (one whose triggers are pending counts as installed), waits
# while apt-get reports a held lock with one line saying so and none of apt's lock errors, gives
# up with a message once its bounded wait is over, and fails at once on any other apt-get error.
# Usage: check_setup_waits.sh SETUP_SH
set -uo pipefail
setup=${1:?usage: check_setup_waits.sh SETUP_SH}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# dpkg-query -W -f=FORMAT PACKAGE...: each package in the state $PACKAGE_STATUS, $UNPACKED in
# "install ok unpacked"; with no $PACKAGE_STATUS none is known.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
[ -n "$PACKAGE_STATUS" ] || exit 1
shift 2
for pkg; do
    if [ "$pkg" = "$UNPACKED" ]; then
        echo "$pkg install ok unpacked"
    else
        echo "$pkg $PACKAGE_STATUS"
    fi
done
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
# apt-get answers the first $LOCKED_CALLS calls with a held lock, or always with $OTHER_ERROR.
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_LOG"
calls=$(wc -l <"$STUB_LOG")
if [ -n "$OTHER_ERROR" ]; then
    echo "E: $OTHER_ERROR" >&2
    exit 100
fi
if [ "$calls" -le "$LOCKED_CALLS" ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
    exit 100
fi
STUB
chmod +x "$work/bin"/*

failures=0
# name | package status | unpacked one | locked calls | other error | wait bound |
# expected status | apt-get calls | lines saying it waits | text | packages installed
cases=(
    "free at once|||0||600|0|2|0||"
    "locked twice, then free|||2||600|0|4|1|waiting|"
    "locked beyond the bound|||1000||0|100|1|0|still busy|"
    "locked beyond a later bound|||1000||1|100|*|1|still busy|"
    "another error|||0|Unable to locate package x|600|100|1|0|Unable to locate|"
    "all installed|install ok installed||0||600|0|0|0||"
    "triggers pending|install ok triggers-pending||0||600|0|0|0||"
    "triggers awaited, one unpacked|install ok triggers-awaited|cmake|0||600|0|2|0|installing cmake|cmake"
    "installed, one unpacked, locked once|install ok installed|cmake|1||600|0|3|1|waiting|cmake"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name pkg_status unpacked locked other bound want_status want_calls \
        want_waits want_text want_installed <<<"$case"
    : >"$work/log"
    output=$(PATH="$work/bin:$PATH" STUB_LOG="$work/log" PACKAGE_STATUS=$pkg_status \
        UNPACKED=$unpacked LOCKED_CALLS=$locked OTHER_ERROR=$other \
        SETUP_LOCK_WAIT_SECONDS=$bound SETUP_LOCK_RETRY_SECONDS=0 bash "$setup" 2>&1)
    status=$?
    calls=$(wc -l <"$work/log")
    waits=$(grep -c 'waiting' <<<"$output")
    problems=()
    [[ $status -eq $want_status ]] || problems+=("status $status, expected $want_status")
    [[ $want_calls == '*' || $calls -eq $want_calls ]] ||
        problems+=("$calls apt-get calls, expected $want_calls")
    [[ $waits -eq $want_waits ]] || problems+=("$waits lines saying it waits, expected $want_waits")
    [[ -z $want_text || $output == *"$want_text"* ]] || problems+=("no '$want_text' in its output")
    if grep -q -i -e 'could not get lock' -e 'unable to acquire' <<<"$output"; then
        problems+=("apt's lock errors in its output")
    fi
    if [[ $want_status -eq 0 && $want_calls -gt 0 ]]; then
        installed=$(sed -n 's/^install -y -qq --no-install-recommends //p' "$work/log")
        if [[ -n $want_installed && $installed != "$want_installed" ]]; then
            problems+=("installs '$installed', expected '$want_installed'")
        elif [[ -z $installed ]]; then
            problems+=("no install")
        fi
    fi
    if ((${#problems[@]})); then
        echo "FAIL: $name: ${problems[*]}"
        printf '%s\n' "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done

# A user who is not root, on a machine without sudo: one line naming the command to run as root,
# and no apt-get at all. The PATH holds only what the script needs, so the host's own sudo is
# out of sight.
mkdir "$work/nosudo"
for tool in dirname grep sort; do
    ln -s "$(command -v "$tool")" "$work/nosudo/$tool"
done
ln -s "$work/bin/apt-get" "$work/nosudo/apt-get"
printf '#!/bin/sh\nexit 1\n' >"$work/nosudo/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$work/nosudo/id"
chmod +x "$work/nosudo/dpkg-query" "$work/nosudo/id"
: >"$work/log"
output=$(PATH="$work/nosudo" STUB_LOG="$work/log" LOCKED_CALLS=0 OTHER_ERROR= \
    "$BASH" "$setup" 2>&1)
status=$?
if [[ $status -ne 1 || -s $work/log || $(grep -c "as root, run 'apt-get install [^']*\bcmake\b" <<<"$output") -ne 1 ]]; then
    echo "FAIL: no sudo: status $status, $(wc -l <"$work/log") apt-get calls, output:"
    printf '%s\n' "$output" | sed 's/^/    /'
    failures=$((failures + 1))
else
    echo "ok: no sudo"
fi
exit $((failures > 0))
