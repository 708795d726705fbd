#!/usr/bin/env bash
# Builds the Debian packages from the tree as it is, uncommitted changes included (and says so),
# into OUT_DIR, then checks them with lintian: any error, warning, info or pedantic tag that is not
# overridden in debian/*.lintian-overrides fails. The build runs in a copy under OUT_DIR/src, so
# the tree itself stays clean. DEB_BUILD_OPTIONS defaults to nocheck, as make test runs every
# test anyway; set it (even empty) for a package build that runs the unit tests.
# A cross build (tools/arm64/make_deb.sh) gives MAKE_DEB_HOST_ARCH and, in MAKE_DEB_SHLIBS, the
# shlibs of its target's libraries, which this machine's dpkg does not know: its build
# dependencies are those of its own root, not this machine's, so they are not checked here.
# Usage: make_deb.sh OUT_DIR
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
options=${DEB_BUILD_OPTIONS-nocheck}
[[ $options == *parallel=* ]] || options="$options parallel=$jobs"
profiles=()
[[ " $options " != *" nocheck "* ]] || profiles=(-Pnocheck)
host_arch=${MAKE_DEB_HOST_ARCH:-}
cross=()
[[ -z $host_arch ]] || cross=(--host-arch="$host_arch" --no-check-builddeps)

say() { echo "make deb: $*"; }

for tool in dpkg-buildpackage:dpkg-dev dpkg-checkbuilddeps:dpkg-dev dh:debhelper lintian:lintian; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        say "${tool%%:*} is missing: install it with apt-get install ${tool#*:}"
        exit 1
    fi
done

copy=$out/src/tarvelle
rm -rf "$out/src"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    changes=$(git -C "$source" status --porcelain)
    if [[ -n $changes ]]; then
        say "the tree has uncommitted changes; the packages are built from the files as they are:"
        sed 's/^/    /' <<<"$changes"
    fi
fi
bash "$source/tools/copy_tree.sh" "$source" "$copy"

cd "$copy"
[[ -z ${MAKE_DEB_SHLIBS:-} ]] || cp "$MAKE_DEB_SHLIBS" debian/shlibs.local
# dpkg-checkbuilddeps words it "Unmet build dependencies" on Debian 12, "unmet ..." on 13.
if [[ -z $host_arch ]] && ! unmet=$(dpkg-checkbuilddeps "${profiles[@]}" 2>&1); then
    missing=$(sed -n -E "s/.*[Uu]nmet build dependencies: //p" <<<"$unmet" |
        sed -e 's/([^)]*)//g' -e 's/<[^>]*>//g' -e 's/ *| *[^ ]*//g' | tr -s ' ' | sed -e 's/^ //' -e 's/ $//')
    if [[ -n $missing ]]; then
        say "missing build dependencies: install them with apt-get install $missing"
    else
        echo "$unmet"
    fi
    exit 1
fi

rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
say "building${host_arch:+ for $host_arch} in $copy (DEB_BUILD_OPTIONS=$options), log in $out/build.log"
start=$SECONDS
if ! DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc -b "${profiles[@]}" "${cross[@]}" >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log"
    say "dpkg-buildpackage failed; the whole log is $out/build.log"
    exit 1
fi
mv "$out"/src/*.deb "$out"/src/*.buildinfo "$out"/src/*.changes "$out"/
say "built in $((SECONDS - start)) s:"
(cd "$out" && ls -1 ./*.deb | sed 's|^\./|    |')

# An override that a build no longer needs is no fault of the packages: whether the program has a
# call that glibc can fortify (debian/tarvelle.lintian-overrides) changes with its code.
start=$SECONDS
if ! lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    --suppress-tags unused-override "$out"/*.changes; then
    say "lintian has tags to fix or to override (with a one-line reason) in debian/*.lintian-overrides"
    exit 1
fi
say "lintian: no tag ($((SECONDS - start)) s)"
