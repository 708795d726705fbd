#!/usr/bin/env bash
# The packages that make deb built, unpacked into a scratch root (no install on this system):
# the installed program answers --version there without a display, shows its window under Xvfb
# and ends with status 0 when the window is closed, its binary is stripped, and the packages hold
# exactly what cmake --install stages from the package's own build tree, plus Debian's
# changelog, copyright and lintian overrides. A program outside the tree builds against the
# unpacked development package and shows an amount, the Designer plugin loads, and the program
# and the plugin carry every hardening (check_hardening.sh, with the -dbgsym packages' symbols).
# And the program's package, installed by apt into a clean Debian root (mmdebstrap) with what apt
# brings for it by default and nothing else, brings the font that the layout is measured in; with
# that root's fonts alone, the window's design test (DESIGN_TEST, from a build tree) finds every
# caption whole and only the faces it draws with loaded. No address in the packages' files or
# their control fields names a host but the publisher's (TARVELLE_PUBLISHER_DOMAIN and the
# host of TARVELLE_PUBLISHER_EMAIL, as make deb had them), a placeholder or debian.org's format.
# Usage: check_package.sh DEB_DIR SOURCE_DIR DESIGN_TEST
set -uo pipefail
debs=$(cd "$1" && pwd) source=$(cd "$2" && pwd) design_test=$3
root=$debs/root stage=$debs/stage debug_root=$debs/debug-root
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

shopt -s nullglob
packages=() debug_packages=()
for deb in "$debs"/*.deb; do
    if [[ $deb == *-dbgsym_* ]]; then
        debug_packages+=("$deb")
    else
        packages+=("$deb")
    fi
done
program=("$debs"/tarvelle_*.deb)
if ((${#program[@]} != 1)); then
    echo "FAIL: no single tarvelle package in $debs: run make deb first"
    exit 1
fi

rm -rf "$root" "$stage" "$debug_root"
for deb in "${packages[@]}"; do
    dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x ${deb##*/} failed"
done
for deb in "${debug_packages[@]}"; do
    dpkg-deb -x "$deb" "$debug_root" || fail "dpkg-deb -x ${deb##*/} failed"
done

version=$(dpkg-deb -f "${program[0]}" Version)
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/Tarvelle" --version 2>&1)
[[ $answer == "Tarvelle $version" ]] ||
    fail "the installed program answers --version with '$answer', expected 'Tarvelle $version'"

# Through the lower-case link: the window's class must still be the title Tarvelle.
bash "$source/tests/with_xvfb.sh" /usr/bin/python3 "$source/tests/e2e/close_window.py" \
    "$root/usr/bin/tarvelle" ||
    fail "the installed program's window did not show and close with status 0"

if readelf --section-headers "$root/usr/bin/Tarvelle" | grep -q -E '\.(symtab|debug_info)'; then
    fail "usr/bin/Tarvelle is not stripped"
fi

# What the packages hold against what cmake --install stages from the same build; Debian
# compresses the manual pages and adds its changelog, copyright and lintian overrides.
builddir=("$debs"/src/tarvelle/obj-*)
if ((${#builddir[@]} == 1)) &&
    log=$(DESTDIR=$stage cmake --install "${builddir[0]}" 2>&1); then
    staged=$(cd "$stage" && find . ! -type d | sed -e 's|^\./|/|' -e 's|^\(/usr/share/man/.*\)$|\1.gz|' | sort)
    packaged=$(for deb in "${packages[@]}"; do dpkg-deb --fsys-tarfile "$deb" | tar -t; done |
        grep -v '/$' | sed 's|^\./|/|' | grep -v -e '^/usr/share/doc/[^/]*/\(changelog\.gz\|copyright\)$' \
            -e '^/usr/share/lintian/overrides/[^/]*$' | sort)
    if [[ $staged != "$packaged" ]]; then
        fail "the packages and cmake --install differ (< staged only, > packaged only):"
        diff <(echo "$staged") <(echo "$packaged") | grep '^[<>]'
    fi
else
    echo "${log:-}"
    fail "cannot stage the package's build tree ${builddir[*]}"
fi
# The development package as a program finds it: its CMake files, headers and libraries.
consumer=$debs/consumer
rm -rf "$consumer"
if log=$(cmake -S "$source/examples/amount" -B "$consumer" -DCMAKE_PREFIX_PATH="$root/usr" 2>&1) &&
    log=$(cmake --build "$consumer" 2>&1); then
    shown=$(env -u LC_ALL -u LC_NUMERIC LANG=fr_FR.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$consumer/numtools_amount" 1234.5 --print 2>/dev/null)
    [[ $shown == "1234,50" ]] || fail "the example built against libnumtools-dev shows '$shown'"
else
    echo "$log"
    fail "the example does not build against the unpacked libnumtools-dev"
fi

# The Designer plugin as Designer would open it: every symbol resolved at once, Qt's entry point
# there.
plugins=("$root"/usr/lib/*/qt6/plugins/designer/libnumtools_designer.so)
if ((${#plugins[@]} == 1)); then
    /usr/bin/python3 -c '
import ctypes, os, sys
sys.exit(0 if hasattr(ctypes.CDLL(sys.argv[1], mode=os.RTLD_NOW), "qt_plugin_instance") else 1)
' "${plugins[0]}" || fail "the packaged Designer plugin does not load with every symbol resolved"
else
    fail "no single Designer plugin in the packages: ${plugins[*]}"
fi

bash "$source/tests/package/check_hardening.sh" "$debug_root" \
    "$source/debian/tarvelle.lintian-overrides" "$root/usr/bin/Tarvelle" "${plugins[@]}" ||
    fail "the packaged binaries lack some hardening"

# The host's own package sources, so that the root gets the versions the package was built
# against.
clean=$debs/clean-root
rm -rf "$clean"
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] && grep -qE '^deb |^Types:(.* )?deb( |$)' "$file" && sources+=("$file")
done
suite=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
if ! command -v mmdebstrap >/dev/null; then
    fail "no mmdebstrap: is the Debian package mmdebstrap installed?"
elif log=$(mmdebstrap --quiet --variant=apt --mode=root --format=directory \
    --customize-hook="copy-in ${program[0]} /tmp" \
    --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get install --yes \
        --quiet=2 /tmp/${program[0]##*/}" "$suite" "$clean" "${sources[@]}" 2>&1); then
    chroot "$clean" dpkg-query -W -f '${Status}' fonts-liberation2 2>/dev/null |
        grep -q 'install ok installed' ||
        fail "a default install of the package in a clean root does not bring fonts-liberation2"
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY chroot "$clean" /usr/bin/Tarvelle --version 2>&1)
    [[ $answer == "Tarvelle $version" ]] ||
        fail "in the clean root the program answers --version with '$answer'"
    if ! log=$(FONTCONFIG_SYSROOT=$clean QT_QPA_PLATFORM=offscreen "$design_test" \
        design:desktop loadsOnlyTheFacesItDrawsWith 2>&1); then
        echo "$log" | grep -E 'FAIL|Loc'
        fail "with the fonts of a clean install the window's captions are not whole"
    fi
else
    echo "$log" | tail -20
    fail "cannot install the package into a clean $suite root"
fi
rm -rf "$clean"

for deb in "${packages[@]}"; do
    name=$(dpkg-deb -f "$deb" Package)
    [[ -f $root/usr/share/doc/$name/copyright ]] || fail "$name has no copyright file"
done

# The control fields and the compressed manual pages and changelogs, as text.
fields=$debs/fields
rm -rf "$fields" && mkdir -p "$fields"
for deb in "${packages[@]}" "${debug_packages[@]}"; do
    dpkg-deb -f "$deb" >"$fields/${deb##*/}"
done
while IFS= read -r file; do
    name=${file#"$root/"}
    gzip -dc "$file" >"$fields/${name//\//_}"
done < <(find "$root" -name '*.gz')
publisher=()
[[ -z ${TARVELLE_PUBLISHER_DOMAIN:-} ]] || publisher+=("$TARVELLE_PUBLISHER_DOMAIN")
[[ -z ${TARVELLE_PUBLISHER_EMAIL:-} ]] || publisher+=("${TARVELLE_PUBLISHER_EMAIL#*@}")
for folder in "$root" "$fields"; do
    report=$(bash "$source/tests/install/check_addresses.sh" "$folder" "${publisher[@]}" \
        example.org invalid w3.org www.debian.org) || fail "in ${folder#"$debs/"}:"$'\n'"$report"
done

if ((failures > 0)); then
    exit 1
fi
echo "packages of $version unpacked, run and listed: ${packages[*]##*/}"
