#!/usr/bin/env bash
# make deb on a tree with uncommitted changes (a tracked file deleted, and a build dependency
# this machine lacks): it says that the tree has uncommitted changes and lists them, copies what
# is there, names the package to install, and fails before building anything.
# Usage: check_make_deb_refusals.sh SOURCE_DIR WORK_DIR
set -uo pipefail
source=$1 work=$2/make-deb-refusals
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work/tree/tools"
cp -r "$source/debian" "$work/tree/"
cp "$source/tools/make_deb.sh" "$source/tools/copy_tree.sh" "$work/tree/tools/"
echo "gone before the build" >"$work/tree/zz-deleted.txt"
git -C "$work/tree" init -q
git -C "$work/tree" add -A
git -C "$work/tree" -c user.name=test -c user.email=test@tarvelle.invalid commit -q -m tree
rm "$work/tree/zz-deleted.txt"
sed -i 's/^Build-Depends: /Build-Depends: tarvelle-absent-build-dependency (>= 2),\n               /' \
    "$work/tree/debian/control"

output=$(bash "$work/tree/tools/make_deb.sh" "$work/out" 2>&1)
status=$?
echo "$output"
((status != 0)) || fail "make deb succeeded without a build dependency"
grep -q 'uncommitted changes' <<<"$output" || fail "make deb does not say the tree has changes"
grep -q 'M debian/control' <<<"$output" || fail "make deb does not list the changed file"
grep -q 'D zz-deleted.txt' <<<"$output" || fail "make deb does not list the deleted file"
[[ -f $work/out/src/tarvelle/debian/control && ! -e $work/out/src/tarvelle/zz-deleted.txt ]] ||
    fail "the copy of the tree is not the tree as it is"
grep -q 'apt-get install tarvelle-absent-build-dependency$' <<<"$output" ||
    fail "make deb does not name the missing package"
[[ ! -e $work/out/build.log ]] || fail "make deb started a build"

if ((failures > 0)); then
    exit 1
fi
