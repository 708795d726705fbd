#!/usr/bin/env bash
# Builds examples/amount as a program without CMake would: the controls' development files
# installed into a staging prefix of their own (cmake --install --prefix), then one compiler call
# with what `pkg-config --cflags --libs numtools` gives. The program then runs offscreen under a
# comma and a full-stop locale, and its label must show the amount.
# A cross build has no pkg-config of its target's Qt here: it is not checked.
# Usage: check_pkg_config.sh CMAKE CXX BUILD_DIR LIBDIR EXAMPLE_SOURCE_DIR NUMTOOLS_VERSION
# (LIBDIR relative to the prefix)
set -uo pipefail
cmake=$1 cxx=$2 build=$3 libdir=$4 example=$5 version=$6
work=$build/pkg-config-consumer
stage=$work/prefix
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if [[ -n ${CONSUMER_CMAKE_ARGS:-} ]]; then
    echo "a cross build: no pkg-config of the target's Qt on this machine, nothing checked"
    exit 0
fi
rm -rf "$work"
if ! log=$("$cmake" --install "$build" --prefix "$stage" --component Numtools_Development 2>&1); then
    echo "$log"
    echo "FAIL: installing the development files into $stage failed"
    exit 1
fi
export PKG_CONFIG_PATH=$stage/$libdir/pkgconfig
[[ -f $PKG_CONFIG_PATH/numtools.pc ]] || fail "numtools.pc is not installed in $libdir/pkgconfig"

found=$(pkg-config --modversion numtools 2>&1)
[[ $found == "$version" ]] || fail "pkg-config gives the version '$found', not $version"
if ! flags=$(pkg-config --cflags --libs numtools 2>&1); then
    echo "$flags"
    echo "FAIL: pkg-config --cflags --libs numtools fails"
    exit 1
fi
read -ra flags <<<"$flags"
# One spelling per header: include/ holds the library's own folder alone, and each installed
# header compiles by itself with the flags pkg-config gives.
others=$(find "$stage/include" -mindepth 1 -maxdepth 1 ! -name numtools -printf '%f ')
[[ -z $others ]] || fail "include/ holds more than numtools/: $others"
while IFS= read -r header; do
    spelling=${header#"$stage/include/"}
    if ! log=$(echo "#include <$spelling>" |
        "$cxx" -std=c++20 -fsyntax-only -x c++ - "${flags[@]}" 2>&1); then
        fail "<$spelling> does not compile alone with pkg-config's flags: ${log%%$'\n'*}"
    fi
done < <(find "$stage/include/numtools" -name '*.h' | sort)
if ! log=$("$cxx" -std=c++20 "$example/main.cpp" -o "$work/numtools_amount" "${flags[@]}" 2>&1); then
    echo "$log"
    echo "FAIL: the example does not build with pkg-config's flags: ${flags[*]}"
    exit 1
fi

# LANG VALUE EXPECTED: the label's text under that locale, nothing else setting one.
check() {
    local shown
    shown=$(env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE LANG="$1" \
        QT_QPA_PLATFORM=offscreen "$work/numtools_amount" "$2" --print)
    [[ $shown == "$3" ]] || fail "under LANG=$1 the label shows '$shown' for $2, not '$3'"
}
check fr_FR.UTF-8 1234.5 1234,50
check C 1234.5 1234.50

if ((failures > 0)); then
    echo "$failures check(s) of the pkg-config build failed"
    exit 1
fi
echo "examples/amount built with pkg-config's flags for numtools $version and shows the amount"
