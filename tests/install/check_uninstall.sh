#!/usr/bin/env bash
# make install then make uninstall leave a destination as it was: installed twice (the records
# add up), then uninstalled once, into a staging root that already holds a folder and a file of
# its own, which must stay.
# Usage: check_uninstall.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source=$1 build=$2
work=$build/uninstall-test
root=$work/root record=$work/record
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$root/usr/local/share/applications"
echo "[Desktop Entry]" >"$root/usr/local/share/applications/other.desktop"
before=$(cd "$root" && find . | sort)

for round in 1 2; do
    if ! log=$(DESTDIR=$root bash "$source/tools/install.sh" "$build" "$record" 2>&1); then
        echo "$log"
        fail "install round $round failed"
    fi
done
installed=$(cd "$root" && find . ! -type d | wc -l)
((installed > 1)) || fail "the install put nothing into the staging root"
[[ -x $root/usr/local/bin/Tarvelle ]] || fail "the program is not installed"

if ! log=$(bash "$source/tools/uninstall.sh" "$record" 2>&1); then
    echo "$log"
    fail "uninstall failed"
fi
after=$(cd "$root" && find . | sort)
if [[ $after != "$before" ]]; then
    fail "the staging root differs after uninstalling:"
    diff <(echo "$before") <(echo "$after")
fi
[[ ! -e $record/installed-files.txt ]] || fail "the record of the install is left behind"

if ((failures > 0)); then
    exit 1
fi
echo "install then uninstall: $installed files and links installed, all removed, the rest kept"
