#!/usr/bin/env bash
# A new user's first steps with a fresh clone, run inside a bare Debian root as its root user
# (check_bare_root.sh puts the clone in /root/tarvelle). Each step is one line of the result;
# the commands' own output goes to /root/logs/STEP.log. Ends with /root/logs/passed when every
# step passed, so that the caller can fetch the logs before it decides.
#   user:       make run (no display: the program's one line, make's status 2), make deb,
#               make test-plain, then the package built by make deb installed with apt and
#               started: the README's commands, each installing only its own layers
#   debian-way: apt-get build-dep ./, then dpkg-buildpackage -us -uc -b with its unit tests,
#               as docs/packaging.md tells a Debian builder
# Usage: in_root.sh user|debian-way
set -uo pipefail
mode=${1:?usage: in_root.sh user|debian-way}
logs=/root/logs
mkdir -p "$logs"
cd /root/tarvelle || exit 1
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
failures=0

# Each line of the result goes to the output and to logs/summary, which the caller shows.
say() { printf '%s\n' "$@" | tee -a "$logs/summary"; }

# step NAME EXPECTED_STATUS COMMAND...: the command's status must be the expected one.
step() {
    local name=$1 expected=$2 start=$SECONDS status=0
    shift 2
    local log=$logs/${name//[^a-z0-9]/-}.log
    "$@" >"$log" 2>&1 </dev/null || status=$?
    if [[ $status -eq $expected ]]; then
        say "bare $release: $name: ok ($((SECONDS - start)) s)"
        return 0
    fi
    say "bare $release: $name: FAILED, status $status instead of $expected; its last lines:"
    mapfile -t last < <(tail -n 30 "$log" | sed 's/^/    /')
    say "${last[@]}"
    failures=$((failures + 1))
    return 1
}

# one_line_has STEP TEXT: exactly one line of the step's output holds TEXT.
one_line_has() {
    local count
    count=$(grep -c -F -e "$2" "$logs/${1//[^a-z0-9]/-}.log")
    [[ $count -eq 1 ]] && return 0
    say "bare $release: $1: $count lines hold '$2', expected one"
    failures=$((failures + 1))
}

case $mode in
user)
    # No display: the program says so in one line, ends with status 1, and make with 2.
    step "make run" 2 make run && one_line_has "make run" "xvfb-run "
    make_deb=0
    step "make deb" 0 make deb || make_deb=1
    step "make test-plain" 0 make test-plain
    # The package that make deb built, as a user installs and starts it.
    ((make_deb == 0)) && step "apt install the package" 0 env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq ./build/deb/tarvelle_*.deb &&
        step "tarvelle --version" 0 tarvelle --version &&
        step "tarvelle shows its window" 0 bash tests/with_xvfb.sh /usr/bin/python3 \
            tests/e2e/close_window.py /usr/bin/tarvelle
    ;;
debian-way)
    step "apt-get build-dep ./" 0 sh -c 'apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq ./' &&
        step "dpkg-buildpackage -us -uc -b" 0 env DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" \
        dpkg-buildpackage -us -uc -b
    ;;
*)
    echo "in_root: no mode '$mode'" >&2
    exit 2
    ;;
esac
((failures == 0)) && touch "$logs/passed"
exit 0
