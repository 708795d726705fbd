#!/usr/bin/env bash
# The installer of make windows in a fresh Wine prefix of its own: installs silently (/S) for
# the user alone, with the program's folder (the same files as the zip), a Start-menu entry and
# an entry in the system's list of programs; the uninstaller named there removes all of them
# silently, and the prefix's files and registry are then as they were before the install. The
# installed program is lean: no executable file carries debugging data (the symbols zip holds it),
# the executable's version names the publisher and its copyright, and the list of programs shows
# the installed size.
# Usage: check_installer.sh WINDOWS_BUILD VERSION OBJDUMP WINDRES
set -euo pipefail
usage="usage: check_installer.sh WINDOWS_BUILD VERSION OBJDUMP WINDRES"
out=${1:?$usage}
version=${2:?$usage}
objdump=${3:?$usage}
windres=${4:?$usage}
dist=$out/dist/Tarvelle-$version
setup=$dist/Tarvelle-$version-setup.exe
zip=$dist/Tarvelle-$version-windows-x64.zip
symbols=$dist/Tarvelle-$version-windows-x64-symbols.zip
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No Mono or Gecko dialogs; no menu entries of the host's desktop for the Start-menu entry.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "installer: $*" >&2
    exit 1
}
for file in "$setup" "$zip" "$symbols"; do
    [[ -f $file ]] || fail "no $file: run make windows first"
done

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelle'
# The prefix's files, its temporary folders aside, and every registry line naming the program.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -iname temp -prune -o -print | sort)
    grep -i -h tarvelle "$WINEPREFIX"/*.reg || true
}
wineboot -i >/dev/null 2>&1
wineserver -w
snapshot >"$work/before"

wine "$setup" /S
wineserver -w
folder=$(cd "$WINEPREFIX/drive_c/users" && find . -path '*/AppData/Local/Programs/Tarvelle' -type d)
[[ -n $folder ]] || fail "no Tarvelle folder under the user's AppData\\Local\\Programs"
folder=$WINEPREFIX/drive_c/users/$folder
(cd "$folder" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort) >"$work/installed"
unzip -Z1 "$zip" | grep -v '/$' | sed 's|^Tarvelle/||' | sort >"$work/zipped"
diff "$work/zipped" "$work/installed" >&2 || fail "the installed files differ from the zip's"
[[ -f $folder/Uninstall.exe ]] || fail "no Uninstall.exe in the program's folder"
unzip -Z1 "$symbols" | grep -v '/$' | sed 's|^Tarvelle/||' | sort >"$work/symbols"
grep -E '\.(exe|dll)$' "$work/installed" | while read -r file; do
    debug=$("$objdump" -h "$folder/$file" | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
    [[ -z $debug ]] || fail "$file carries debugging data: $debug"
    grep -qxF "$file.debug" "$work/symbols" || fail "no $file.debug in the symbols zip"
done
resource=$("$windres" -i "$folder/Tarvelle.exe" -O rc)
for name in ProductName CompanyName LegalCopyright; do
    grep -Eq "VALUE \"$name\", L?\"[^\"]+\"" <<<"$resource" ||
        fail "Tarvelle.exe's version gives no $name"
done
shortcut=$(cd "$WINEPREFIX/drive_c/users" && find . -path '*/Start Menu/Programs/Tarvelle.lnk')
[[ -n $shortcut ]] || fail "no Tarvelle entry in the user's Start menu"
query() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}
[[ $(query DisplayName) == Tarvelle ]] || fail "no Tarvelle in the list of programs"
[[ $(query DisplayVersion) == "$version" ]] || fail "the list of programs gives another version"
uninstaller=$(query QuietUninstallString)
[[ $uninstaller == *'Uninstall.exe" /S' ]] || fail "quiet uninstall command: $uninstaller"
# The size in KiB, each file's rounded either way.
size=$(query EstimatedSize || true)
[[ -n $size ]] || fail "the list of programs gives no size (EstimatedSize)"
files=$(find "$folder" -type f | wc -l)
kib=$(find "$folder" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
((size >= kib - files && size <= kib + files)) ||
    fail "the list of programs gives $((size)) KiB, the installed files take $kib KiB"
echo "installed: $(wc -l <"$work/installed") files as in the zip ($((size)) KiB)," \
    "a Start-menu entry, $key"

wine "$(winepath -u "$(query InstallLocation)")/Uninstall.exe" /S
wineserver -w
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the uninstall left the differences above"
echo "uninstalled: the prefix's files and registry as before the install"
