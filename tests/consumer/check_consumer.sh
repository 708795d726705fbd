#!/usr/bin/env bash
# Builds examples/amount as a program outside the tree would: the controls' development files
# installed into a staging folder (DESTDIR), then a CMake run of its own that finds them through
# find_package(Numtools). The program then runs offscreen under a comma and a full-stop locale,
# and its label must show the amount in each.
# The package's version check follows the library's version policy: a request of the same major
# version and no later minor one finds it, any other request does not.
# The Designer plugin, a component of its own, must land in Designer's plugin folder.
# A cross build gives the example's CMake run its toolchain in CONSUMER_CMAKE_ARGS and the
# emulator that runs the example in CONSUMER_EMULATOR.
# Usage: check_consumer.sh CMAKE BUILD_DIR PREFIX EXAMPLE_SOURCE_DIR DESIGNER_PLUGIN_DIR VERSION
set -uo pipefail
cmake=$1 build=$2 prefix=$3 example=$4 plugin_dir=$5 version=$6
read -ra cross_args <<<"${CONSUMER_CMAKE_ARGS:-}"
# A cross toolchain searches only below its roots: the staging folder is one more.
((${#cross_args[@]} == 0)) || cross_args+=(-DCMAKE_FIND_ROOT_PATH="$build/consumer/stage")
read -ra emulator <<<"${CONSUMER_EMULATOR:-}"
stage=$build/consumer/stage
consumer=$build/consumer/build
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$build/consumer"
if ! log=$(DESTDIR=$stage "$cmake" --install "$build" --component Numtools_Development 2>&1); then
    echo "$log"
    echo "FAIL: installing the development files into $stage failed"
    exit 1
fi
# Only public headers go out: the internal ones are the layers' own.
if find "$stage$prefix" -path '*/internal/*' | grep -q .; then
    fail "internal files installed: $(find "$stage$prefix" -path '*/internal/*')"
fi

designer_stage=$build/consumer/designer-stage
if ! log=$(DESTDIR=$designer_stage "$cmake" --install "$build" --component Numtools_Designer 2>&1); then
    echo "$log"
    fail "installing the Designer plugin failed"
fi
installed=$(cd "$designer_stage" 2>/dev/null && find . -type f | sed 's/^\.//')
[[ $installed == "$plugin_dir/libnumtools_designer.so" ]] ||
    fail "the Designer component installs '$installed', not $plugin_dir/libnumtools_designer.so"

if ! log=$("$cmake" -S "$example" -B "$consumer" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_PREFIX_PATH="$stage$prefix" "${cross_args[@]}" 2>&1); then
    echo "$log"
    echo "FAIL: the example's CMake run does not find the staged package"
    exit 1
fi
if ! log=$("$cmake" --build "$consumer" 2>&1); then
    echo "$log"
    echo "FAIL: the example does not build against the staged package"
    exit 1
fi

# REQUEST FOUND: whether find_package(Numtools REQUEST) of a project of its own finds the package.
request() {
    local project=$build/consumer/request-$1 found=no
    mkdir -p "$project"
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(Request LANGUAGES CXX)\nfind_package(Numtools %s REQUIRED)\n' \
        "$1" >"$project/CMakeLists.txt"
    "$cmake" -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$stage$prefix" \
        "${cross_args[@]}" >"$project/log" 2>&1 && found=yes
    [[ $found == "$2" ]] || fail "find_package(Numtools $1) of version $version: found $found, expected $2"
}
major=${version%%.*} rest=${version#*.}
minor=${rest%%.*}
request "$major.0" yes
request "$major.$minor" yes
request "$major.$((minor + 1))" no
request "$((major + 1)).0" no
((major == 0)) || request "$((major - 1)).0" no

# LANG VALUE EXPECTED: the label's text under that locale, nothing else setting one.
check() {
    local shown
    shown=$(env -u LC_ALL -u LC_NUMERIC -u LC_MONETARY -u LANGUAGE LANG="$1" \
        QT_QPA_PLATFORM=offscreen "${emulator[@]}" "$consumer/numtools_amount" "$2" --print)
    [[ $shown == "$3" ]] || fail "under LANG=$1 the label shows '$shown' for $2, not '$3'"
}
check fr_FR.UTF-8 1234.5 1234,50
check C 1234.5 1234.50
check de_DE.UTF-8 -0.125 -0,13
check en_US.UTF-8 99.994 99.99

if ((failures > 0)); then
    echo "$failures check(s) of the consumer build failed"
    exit 1
fi
echo "examples/amount built against the staged package and shows the amount in each locale"
