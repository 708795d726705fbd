#!/usr/bin/env bash
# The Debian packages for arm64, cross-built by tools/make_deb.sh against the arm64 root
# (tools/arm64/make_root.sh) into OUT_DIR and checked by lintian as the native ones are. CMake
# takes the toolchain from the environment (cmake/aarch64-linux-gnu.cmake, with the root as its
# sysroot). dpkg-shlibdeps finds the libraries in the root through LD_LIBRARY_PATH, which this
# machine's programs skip, the libraries being of another machine; their packages' shlibs, as
# the root's dpkg database records them, give the dependencies.
# Usage: make_deb.sh ROOT OUT_DIR
set -euo pipefail
root=${1:?usage: make_deb.sh ROOT OUT_DIR}
out=${2:?usage: make_deb.sh ROOT OUT_DIR}
source=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
cat "$root"/var/lib/dpkg/info/*.shlibs >"$out/shlibs.local"
# CC as well, since dpkg-architecture checks that the C compiler builds for arm64.
export CC=aarch64-linux-gnu-gcc CXX=aarch64-linux-gnu-g++
export CMAKE_TOOLCHAIN_FILE=$source/cmake/aarch64-linux-gnu.cmake TARVELLE_ARM64_ROOT=$root
export LD_LIBRARY_PATH=$root/lib/aarch64-linux-gnu:$root/usr/lib/aarch64-linux-gnu
MAKE_DEB_HOST_ARCH=arm64 MAKE_DEB_SHLIBS=$out/shlibs.local bash "$source/tools/make_deb.sh" "$out"
