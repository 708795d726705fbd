#!/usr/bin/env bash
# Runs a Windows program of a build tree under Wine: the emulator of the Windows toolchain, so
# ctest and custom commands go through it. Qt's libraries and the compiler's run-time libraries
# are found through WINEPATH, Qt's from the tree's CMakeCache.txt; the Wine prefix is WINEPREFIX, or
# the tree's own. A QtTest program (one that links Qt6Test.dll) writes its log to a file, printed
# once it ends, since Wine hands a console program's output on unreliably.
# Usage: wine_run.sh PROGRAM.exe [ARG...]
set -uo pipefail
program=${1:?usage: wine_run.sh PROGRAM.exe [ARG...]}
shift
dir=$(cd "$(dirname "$program")" && pwd)
tree=$dir
while [[ $tree != / && ! -f $tree/CMakeCache.txt ]]; do
    tree=$(dirname "$tree")
done
if [[ ! -f $tree/CMakeCache.txt ]]; then
    echo "wine_run: $program is in no build tree" >&2
    exit 1
fi
qt_dir=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$tree/CMakeCache.txt")
qt_bin=$(cd "$qt_dir/../../../bin" && pwd)
# The compiler of cmake/x86_64-w64-mingw32.cmake.
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="Z:${qt_bin//\//\\};Z:${gcc_dlls//\//\\};Z:\\usr\\x86_64-w64-mingw32\\lib"
export WINEPREFIX=${WINEPREFIX:-$tree/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No dialogs that offer to install Mono or Gecko into a fresh prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine keeps the Unix side's QT_ variables from Windows programs and hands them WINEQT_ ones
# as QT_: a test's QT_QPA_PLATFORM, QT_SCALE_FACTOR and the like reach the program that way.
while IFS= read -r name; do
    [[ -v WINE$name ]] || export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_')
if ! grep -q -a -F Qt6Test.dll "$program"; then
    exec wine "$program" "$@"
fi
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
status=0
# Wine sees the host's root as drive Z:; winepath, itself a Wine program, fails now and then
# under a loaded wineserver, and an empty file name leaves QtTest with a bad -o.
wine "$program" "$@" -o "Z:${log//\//\\},txt" || status=$?
cat "$log"
exit "$status"
