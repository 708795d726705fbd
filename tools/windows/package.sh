#!/usr/bin/env bash
# The program's folder staged from a Windows build tree, stripped, then the installer (NSIS), a
# plain zip of the folder and a zip of the debugging data taken out of it, all three in
# WINDOWS_BUILD/dist/Tarvelle-VERSION.
# Usage: package.sh WINDOWS_BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "${1:?usage: package.sh WINDOWS_BUILD}" && pwd)
cached() { sed -n "s/^$1:[A-Z]*=//p" "$out/CMakeCache.txt"; }
version=$(cached CMAKE_PROJECT_VERSION)
objcopy=$(cached CMAKE_OBJCOPY)
strip=$(cached CMAKE_STRIP)
stage=$out/stage/Tarvelle
dist=$out/dist/Tarvelle-$version
symbols=$out/stage/symbols/Tarvelle
rm -rf "$out/stage" "$dist"
mkdir -p "$dist"
cmake --install "$out" --prefix "$stage" >/dev/null
# Debugging data makes up most of the compiler's and Qt's libraries (libstdc++-6.dll: 23.7 MB,
# 1.9 MB without it) and no user needs it: each executable file ships without it, and names in a
# debug link the file that holds it, in the symbols zip, which someone who debugs unpacks over the
# program's folder for GDB to find there.
(
    cd "$stage"
    find . -type f \( -name '*.exe' -o -name '*.dll' \) | sed 's|^\./||' | sort
) | while read -r file; do
    mkdir -p "$(dirname "$symbols/$file")"
    "$objcopy" --only-keep-debug "$stage/$file" "$symbols/$file.debug"
    "$strip" --strip-all "$stage/$file"
    "$objcopy" --add-gnu-debuglink="$symbols/$file.debug" "$stage/$file"
done
# The uninstaller removes exactly what was installed: these files, then the folders, deepest
# first, each only when it is empty.
(
    cd "$stage"
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
) >"$out/stage/uninstall_files.nsh"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$out/tarvelle.ico" \
    -DFILES="$out/stage/uninstall_files.nsh" -DPUBLISHER_DEFINES="$out/publisher.nsh" \
    -DOUTFILE="$dist/Tarvelle-$version-setup.exe" "$here/tarvelle.nsi" >/dev/null
(cd "$out/stage" && zip -q -r -X "$dist/Tarvelle-$version-windows-x64.zip" Tarvelle)
(cd "$out/stage/symbols" && zip -q -r -X "$dist/Tarvelle-$version-windows-x64-symbols.zip" Tarvelle)
echo "windows: $dist"
