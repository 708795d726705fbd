#!/usr/bin/env bash
# The program's folder staged from a Windows build tree, then the installer (NSIS) and a plain
# zip of the folder, both in WINDOWS_BUILD/dist/Tarvelle-VERSION.
# Usage: package.sh WINDOWS_BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "${1:?usage: package.sh WINDOWS_BUILD}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$out/CMakeCache.txt")
stage=$out/stage/Tarvelle
dist=$out/dist/Tarvelle-$version
rm -rf "$out/stage" "$dist"
mkdir -p "$dist"
cmake --install "$out" --prefix "$stage" --strip >/dev/null
# The uninstaller removes exactly what was installed: these files, then the folders, deepest
# first, each only when it is empty.
(
    cd "$stage"
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
) >"$out/stage/uninstall_files.nsh"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$out/tarvelle.ico" \
    -DFILES="$out/stage/uninstall_files.nsh" -DOUTFILE="$dist/Tarvelle-$version-setup.exe" \
    "$here/tarvelle.nsi" >/dev/null
(cd "$out/stage" && zip -q -r -X "$dist/Tarvelle-$version-windows-x64.zip" Tarvelle)
echo "windows: $dist"
