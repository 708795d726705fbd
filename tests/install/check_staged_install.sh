#!/usr/bin/env bash
# Installs the build into a staging folder, as a package build would, and checks what a desktop
# finds there: the binary the menu entry runs, the icon it names, and that the desktop entry and
# the AppStream metainfo pass their validators (with the metainfo's launchable resolved, and not
# even a pedantic note), that the manual pages read without a warning of man, and that the
# libraries, their CMake package and the Designer plugin share one library folder. No address in
# what is installed names a host but the publisher's (PUBLISHER_HOST, its placeholder unset),
# one under invalid, or the w3.org of the icon's format.
# Usage: check_staged_install.sh CMAKE BUILD_DIR FULL_BINDIR FULL_DATADIR APP_ID FULL_LIBDIR
#            PUBLISHER_HOST
set -uo pipefail
cmake=$1 build=$2 bindir=$3 datadir=$4 id=$5 libdir=$6 publisher_host=$7
stage=$build/stage
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$stage"
if ! log=$(DESTDIR=$stage "$cmake" --install "$build" 2>&1); then
    echo "$log"
    echo "FAIL: cmake --install into $stage failed"
    exit 1
fi

desktop=$stage$datadir/applications/$id.desktop
metainfo=$stage$datadir/metainfo/$id.metainfo.xml
icons=$stage$datadir/icons/hicolor
svg=$icons/scalable/apps/$id.svg
for file in "$desktop" "$metainfo" "$icons/16x16/apps/$id.png" "$icons/32x32/apps/$id.png" "$svg"; do
    [[ -f $file ]] || fail "not installed: ${file#"$stage"}"
done

if [[ -f $desktop ]]; then
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [[ -x $stage$bindir/$exec_name ]] ||
        fail "the desktop entry runs '$exec_name', which is not installed in ${bindir}"
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [[ $icon_name == "$id" ]] || fail "the desktop entry names the icon '$icon_name', not '$id'"
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects ${desktop#"$stage"}"
fi

for side in 16 32; do
    png=$icons/${side}x${side}/apps/$id.png
    [[ -f $png ]] || continue
    # Width and height are the two big-endian 32-bit words after the PNG signature and IHDR tag.
    read -r -a size < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((size[0] << 24) | (size[1] << 16) | (size[2] << 8) | size[3]))
    height=$(((size[4] << 24) | (size[5] << 16) | (size[6] << 8) | size[7]))
    [[ $width == "$side" && $height == "$side" ]] ||
        fail "the ${side}x${side} icon is ${width}x${height}"
done

# appstreamcli passes a file with notes; any line it prints about the file is one.
if [[ -f $metainfo ]]; then
    report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
        fail "appstreamcli validate rejects ${metainfo#"$stage"}"
    if grep -E '^[EWIP]: ' <<<"$report"; then
        fail "appstreamcli validate --pedantic has notes on ${metainfo#"$stage"}"
    fi
fi
report=$(appstreamcli validate-tree --pedantic --no-net "$stage${datadir%/*}" 2>&1) ||
    fail "appstreamcli validate-tree rejects the staged install"
if grep -E '^[EWIP]: ' <<<"$report"; then
    fail "appstreamcli validate-tree --pedantic has notes on the staged install"
fi

# The English page, the French one, and the names that lead to them.
for page in man/man1/tarvelle.1 man/fr/man1/tarvelle.1 man/man1/Tarvelle.1 man/fr/man1/Tarvelle.1; do
    file=$stage$datadir/$page
    if [[ ! -f $file ]]; then
        fail "manual page not installed: ${file#"$stage"}"
        continue
    fi
    # man's own check, as Debian's lintian runs it.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man --warnings on ${file#"$stage"}: $warnings"
done
[[ -L $stage$bindir/tarvelle && $(readlink -f "$stage$bindir/tarvelle") == "$stage$bindir/Tarvelle" ]] ||
    fail "${bindir}/tarvelle does not lead to ${bindir}/Tarvelle"

# One library folder: the archives and the CMake package in it, the Designer plugin in Qt's
# plugin folder below it (qt6/plugins, as Debian's Qt has it below its own), nothing of ours in
# another lib folder of the prefix.
for file in libnumtools_core.a libnumtools.a \
    cmake/Numtools/NumtoolsConfig.cmake qt6/plugins/designer/libnumtools_designer.so; do
    [[ -f $stage$libdir/$file ]] || fail "not installed in ${libdir}: $file"
done
prefix=${bindir%/*}
while IFS= read -r file; do
    [[ $file == "$stage$libdir"/* ]] || fail "installed outside ${libdir}: ${file#"$stage"}"
done < <(find "$stage$prefix"/lib* ! -type d 2>/dev/null)

report=$(bash "${0%/*}/check_addresses.sh" "$stage" "$publisher_host" invalid w3.org) ||
    fail "addresses of hosts not the publisher's in the staged install:"$'\n'"$report"

if ((failures > 0)); then
    echo "$failures check(s) of the staged install failed"
    exit 1
fi
echo "staged install in $stage: desktop entry, icons and metainfo valid, one library folder, addresses of $publisher_host"
