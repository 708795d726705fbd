#!/usr/bin/env bash
# Which Debian packages each make target has tools/setup.sh install, on a machine that has none:
# the real Makefile runs against stand-ins for dpkg-query (nothing installed), sudo and apt-get
# (which records the install and refuses it, so that make stops before building anything). A
# target must ask for every package of its layers and for none of another layer's; building and
# running must ask for no test, packaging or cross tool, whichever list one was put in.
# Usage: check_setup_layers.sh SOURCE_DIR
set -uo pipefail
source=${1:?usage: check_setup_layers.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_LOG"
case $1 in install) echo "E: refused by the test" >&2; exit 100 ;; esac
STUB
chmod +x "$work/bin"/*

packages_of() {
    local layer
    for layer; do
        grep -v -E '^\s*(#|$)' "$source/tools/packages/$layer.txt"
    done | sort -u
}
all_layers=$(cd "$source/tools/packages" && ls -- *.txt | sed 's/\.txt$//')
# Tools that building and running never need, wherever a list puts them.
never_to_run="clang libclang-rt-dev libbenchmark-dev xvfb weston at-spi2-core python3-pyatspi
lintian debhelper devscripts dpkg-dev build-essential qemu-user-static g++-aarch64-linux-gnu
mmdebstrap mingw-w64 wine nsis ninja-build orca"

failures=0
# target | its layers | whether it only builds or runs
cases=(
    "run|build|yes"
    "build|build|yes"
    "install|build|yes"
    "test-plain|build test|no"
    "bench|build test|no"
    "deb|build deb|no"
    "test-deb|build deb test|no"
    "test-bare|build test|no"
    "test-arm64|build test deb arm64|no"
    "windows|build windows|no"
    "test|build test deb arm64 windows|no"
)
for case in "${cases[@]}"; do
    IFS='|' read -r target layers runs_only <<<"$case"
    : >"$work/log"
    output=$(cd "$source" && PATH="$work/bin:$PATH" STUB_LOG="$work/log" \
        env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s BUILD="$work/build" "$target" 2>&1)
    asked=$(sed -n 's/^install -y -qq --no-install-recommends //p' "$work/log" | tr ' ' '\n' | sort -u)
    read -r -a own <<<"$layers"
    others=$(comm -23 <(tr ' ' '\n' <<<"$all_layers" | sort) <(printf '%s\n' "${own[@]}" | sort))
    problems=()
    [[ -n $asked ]] || problems+=("no install asked for")
    [[ ! -e $work/build ]] || problems+=("it went on to configure after the refused install")
    missing=$(comm -23 <(packages_of "${own[@]}") <(echo "$asked") | tr '\n' ' ')
    [[ -z $missing ]] || problems+=("not asked for: $missing")
    # shellcheck disable=SC2086
    foreign=$(comm -12 <(echo "$asked") \
        <(comm -23 <(packages_of $others) <(packages_of "${own[@]}")) | tr '\n' ' ')
    [[ -z $foreign ]] || problems+=("asked for packages of other layers: $foreign")
    if [[ $runs_only == yes ]]; then
        tools=$(comm -12 <(echo "$asked") <(tr -s ' \n' '\n' <<<"$never_to_run" | sort) | tr '\n' ' ')
        [[ -z $tools ]] || problems+=("asked for test or cross tools: $tools")
    fi
    if ((${#problems[@]})); then
        echo "FAIL: make $target: ${problems[*]}"
        printf '%s\n' "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: make $target asks for $(wc -l <<<"$asked") packages ($layers)"
    fi
    rm -rf "$work/build"
done
exit $((failures > 0))
