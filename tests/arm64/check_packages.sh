#!/usr/bin/env bash
# The arm64 packages of tools/arm64/make_deb.sh installed into a copy of the arm64 root by dpkg,
# against the root's own database (so every dependency they name must be there at a version
# that satisfies it), and run from there under qemu-user: the program answers --version
# without a display, shows its window under Xvfb and ends with status 0 when it is closed, its
# binary is stripped, the Designer plugin loads with every symbol resolved, and a program outside
# the tree builds against the installed libnumtools-dev and shows an amount. dpkg is this
# machine's own: the root has none, and a dpkg run under qemu could not start the programs it
# calls, since nothing registers qemu with the kernel here; our packages have no maintainer
# scripts to run.
# Usage: check_packages.sh ROOT DEB_DIR SOURCE_DIR
set -uo pipefail
root=$(cd "$1" && pwd) debs=$(cd "$2" && pwd) source=$(cd "$3" && pwd)
scratch=$debs/root
emulate=$source/tools/arm64/emulate.sh
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

shopt -s nullglob
packages=()
for deb in "$debs"/*_arm64.deb; do
    [[ $deb == *-dbgsym_* ]] || packages+=("$deb")
done
program=("$debs"/tarvelle_*_arm64.deb)
if ((${#program[@]} != 1)); then
    echo "FAIL: no single tarvelle arm64 package in $debs"
    exit 1
fi
version=$(dpkg-deb -f "${program[0]}" Version)

# Hard links where the file system allows: dpkg replaces files by renaming new ones over them,
# so the cached root stays as it was.
rm -rf "$scratch"
cp -al "$root" "$scratch" 2>/dev/null || { rm -rf "$scratch" && cp -a "$root" "$scratch"; }
# --force-not-root lets a developer who is not root install into a root of their own.
if ! log=$(dpkg --root="$scratch" --force-not-root --install "${packages[@]}" 2>&1); then
    echo "$log"
    echo "FAIL: dpkg does not install the packages into the arm64 root"
    exit 1
fi
for deb in "${packages[@]}"; do
    name=$(dpkg-deb -f "$deb" Package)
    state=$(dpkg-query --root="$scratch" -W -f='${Status} ${Version}' "$name:arm64" 2>&1)
    [[ $state == "install ok installed $version" ]] || fail "$name in the root: '$state'"
    [[ -f $scratch/usr/share/doc/$name/copyright ]] || fail "$name has no copyright file"
done

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
    "$emulate" "$scratch" "$scratch/usr/bin/Tarvelle" --version 2>&1)
[[ $answer == "Tarvelle $version" ]] ||
    fail "the installed program answers --version with '$answer', expected 'Tarvelle $version'"

# Through the lower-case link, started by a launcher of that name: the window's class must
# still be the title Tarvelle.
launcher=$debs/launcher/tarvelle
mkdir -p "${launcher%/*}"
printf '#!/bin/sh\nexec "%s" "%s" "%s" "$@"\n' "$emulate" "$scratch" "$scratch/usr/bin/tarvelle" \
    >"$launcher"
chmod +x "$launcher"
bash "$source/tests/with_xvfb.sh" /usr/bin/python3 "$source/tests/e2e/close_window.py" "$launcher" ||
    fail "the installed program's window did not show and close with status 0"

if readelf --section-headers "$scratch/usr/bin/Tarvelle" | grep -q -E '\.(symtab|debug_info)'; then
    fail "usr/bin/Tarvelle is not stripped"
fi

# The Designer plugin as Designer would open it, in an arm64 program: every symbol resolved at
# once, Qt's entry point there.
plugins=("$scratch"/usr/lib/aarch64-linux-gnu/qt6/plugins/designer/libnumtools_designer.so)
loader=$debs/load_plugin
if ((${#plugins[@]} != 1)); then
    fail "no single Designer plugin in the packages: ${plugins[*]}"
elif ! printf '%s\n' '#include <dlfcn.h>' \
    'int main(int, char** argv) { void* p = dlopen(argv[1], RTLD_NOW);' \
    '  return p && dlsym(p, "qt_plugin_instance") ? 0 : 1; }' |
    aarch64-linux-gnu-g++ --sysroot="$scratch" -x c++ - -o "$loader"; then
    fail "cannot build the plugin loader"
elif ! "$emulate" "$scratch" "$loader" "${plugins[0]}"; then
    fail "the packaged Designer plugin does not load with every symbol resolved"
fi

# The development package as a program finds it in the root: its CMake files, headers and
# libraries.
consumer=$debs/consumer
rm -rf "$consumer"
if log=$(cmake -S "$source/examples/amount" -B "$consumer" \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/aarch64-linux-gnu.cmake" \
    -DTARVELLE_ARM64_ROOT="$scratch" 2>&1) && log=$(cmake --build "$consumer" 2>&1); then
    shown=$(env -u LC_ALL -u LC_NUMERIC LANG=fr_FR.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$emulate" "$scratch" "$consumer/numtools_amount" 1234.5 --print 2>/dev/null)
    [[ $shown == "1234,50" ]] || fail "the example built against libnumtools-dev shows '$shown'"
else
    echo "$log"
    fail "the example does not build against the installed libnumtools-dev"
fi

if ((failures > 0)); then
    exit 1
fi
echo "arm64 packages of $version installed into the arm64 root and run there under qemu-user:" \
    "${packages[*]##*/}"
