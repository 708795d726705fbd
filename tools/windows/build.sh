#!/usr/bin/env bash
# make windows: Qt for Windows (built once per machine, see build_qt.sh), then the program, the
# controls and every test cross-built for Windows in WINDOWS_BUILD, and the installer and the
# zip in WINDOWS_BUILD/dist/Tarvelle-VERSION. The build-time generators of HOST_BUILD, a native
# build of the same tree, run in place of the tree's own.
# Usage: build.sh HOST_BUILD WINDOWS_BUILD [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
host=$(cd "${1:?usage: build.sh HOST_BUILD WINDOWS_BUILD [JOBS]}" && pwd)
out=${2:?usage: build.sh HOST_BUILD WINDOWS_BUILD [JOBS]}
jobs=${3:-$(nproc)}
quietly=$root/tools/quietly.sh
bash "$quietly" "Building the host's generators in $host" "$out/host-generators.log" \
    cmake --build "$host" -j "$jobs" --target embed_fusion_group_image same_outputs
qt=$(QT_JOBS=${QT_JOBS:-$jobs} bash "$root/tools/windows/build_qt.sh")
# A tree configured against another Qt (its options changed) is configured afresh: CMake caches
# Qt's paths.
grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$qt" "$out/CMakeCache.txt" 2>/dev/null ||
    rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
# Minimal debugging information (-g1), enough for a backtrace to name functions, files and lines:
# the tree builds in a fifth less processor time than with full information, which the shipped
# files, stripped, would not hold anyway.
minimal_debug_info=("-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
bash "$quietly" "Configuring $out" "$out/configure.log" \
    cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DTARVELLE_HOST_BUILD="$host" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${minimal_debug_info[@]}" \
    -DTARVELLE_WERROR="${TARVELLE_WERROR:-OFF}"
bash "$quietly" "Building $out" "$out/build.log" cmake --build "$out" -j "$jobs"
bash "$root/tools/windows/package.sh" "$out"
