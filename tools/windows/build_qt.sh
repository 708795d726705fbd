#!/usr/bin/env bash
# Builds Qt for Windows from Debian's own qtbase source, once per machine: the result is cached
# outside the tree, in a folder keyed by the source version and a digest of the options and the
# toolchain file, so a second tree or a clean clone finds it. Prints the folder's path.
# QT_JOBS bounds the build's parallelism (see docs/building.md for the time it takes).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
version=6.4.2+dfsg-10
toolchain=$root/cmake/x86_64-w64-mingw32.cmake
mapfile -t options < <(grep -v -E '^\s*(#|$)' "$here/qt_options.txt")
# The emulator line only matters to programs built with Qt, not to Qt itself.
digest=$(cat "$here/qt_options.txt" <(grep -v EMULATOR "$toolchain") | sha256sum | cut -c1-12)
cache=${TARVELLE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelle}
prefix=$cache/qt-$version-mingw64-$digest
mkdir -p "$cache"
# One build at a time: a second caller (make test's early build, then make windows) waits for
# the first and finds its result.
exec 9>"$prefix.lock"
if ! flock -n 9; then
    echo "build_qt: waiting for the build of Qt for Windows already under way (make test's" \
        "early build logs to $cache/qt-early.log)" >&2
    flock 9
fi
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

# apt-get source needs the source entries that match the binary ones.
if ! apt-get source --print-uris -qq qt6-base="$version" >/dev/null 2>&1; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    entries=$("$here/add_deb_src.sh")
    "${sudo[@]}" tee /etc/apt/sources.list.d/tarvelle-deb-src.sources <<<"$entries" >/dev/null
    "${sudo[@]}" apt-get update -qq
fi

work=$cache/work-$version-$digest
rm -rf "$work" "$prefix"
mkdir -p "$work"
# apt and dpkg-source warn of harmless things here (an unsandboxed download as root, a patch's
# trailing lines): their output is shown only when the download fails.
(cd "$work" && apt-get source -qq qt6-base="$version" >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; exit 1; }
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
start=$SECONDS
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
    { tail -40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "${QT_JOBS:-6}" >"$work/build.log" 2>&1 ||
    { grep -B5 -A20 -m3 'error' "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null
# Qt's French texts, which qtbase's source does not hold: the host's, of the same Qt version (a
# .qm file is the same on every system), so that the Windows build finds them where its Qt looks.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_fr.qm "$prefix/translations/"
echo "build_qt: Qt for Windows built in $((SECONDS - start)) s" >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
