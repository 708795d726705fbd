#!/usr/bin/env bash
# tools/setup.sh against stand-ins for dpkg-query, apt-get and sudo: it waits while apt-get
# reports a held lock, gives up with a message once its bounded wait is over, and fails at once
# on any other apt-get error. Usage: check_setup_waits.sh SETUP_SH
set -uo pipefail
setup=${1:?usage: check_setup_waits.sh SETUP_SH}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every wanted package reads as missing.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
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
    exit 100
fi
STUB
chmod +x "$work/bin"/*

failures=0
# name | locked calls | other error | wait bound | expected status | expected apt-get calls | text
cases=(
    "free at once|0||600|0|2|"
    "locked twice, then free|2||600|0|4|waiting"
    "locked beyond the bound|1000||0|100|1|still busy"
    "another error|0|Unable to locate package x|600|100|1|Unable to locate"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name locked other bound want_status want_calls want_text <<<"$case"
    : >"$work/log"
    output=$(PATH="$work/bin:$PATH" STUB_LOG="$work/log" LOCKED_CALLS=$locked OTHER_ERROR=$other \
        SETUP_LOCK_WAIT_SECONDS=$bound SETUP_LOCK_RETRY_SECONDS=0 bash "$setup" 2>&1)
    status=$?
    calls=$(wc -l <"$work/log")
    problems=()
    [[ $status -eq $want_status ]] || problems+=("status $status, expected $want_status")
    [[ $calls -eq $want_calls ]] || problems+=("$calls apt-get calls, expected $want_calls")
    [[ -z $want_text || $output == *"$want_text"* ]] || problems+=("no '$want_text' in its output")
    if [[ $want_status -eq 0 ]] && ! grep -q '^install ' "$work/log"; then
        problems+=("no install")
    fi
    if ((${#problems[@]})); then
        echo "FAIL: $name: ${problems[*]}"
        printf '%s\n' "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done
exit $((failures > 0))
