#!/usr/bin/env bash
# mmdebstrap's extract variant unpacks the packages but leaves the root's dpkg database empty;
# this records each package of ROOT/var/cache/apt/archives there as installed, with its file
# list and its control files (shlibs, symbols), as dpkg would after a real install. dpkg --root
# then checks our packages' dependencies against the root, and the root's shlibs files tell the
# arm64 package build the dependencies of its libraries. No maintainer script runs: the
# root serves for building and testing, not for booting.
# Usage: register_packages.sh ROOT
set -euo pipefail
root=${1:?usage: register_packages.sh ROOT}
admin=$root/var/lib/dpkg
control=$(mktemp -d)
trap 'rm -rf "$control"' EXIT
: >"$admin/status"
# Control files named package:arch for packages of Multi-Arch: same, as dpkg 1.16.2 and later do.
echo 1 >"$admin/info/format"
for deb in "$root"/var/cache/apt/archives/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    multi=$(dpkg-deb -f "$deb" Multi-Arch)
    name=$package
    [[ $multi == same ]] && name=$package:$(dpkg-deb -f "$deb" Architecture)
    rm -rf "${control:?}"/*
    dpkg-deb -e "$deb" "$control"
    for file in shlibs symbols md5sums; do
        [[ -f $control/$file ]] && cp "$control/$file" "$admin/info/$name.$file"
    done
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\.||' -e 's|/$||' -e 's|^$|/.|' \
        >"$admin/info/$name.list"
    # The control fields with the state of an installed package after its name.
    dpkg-deb -f "$deb" | sed '1a Status: install ok installed' >>"$admin/status"
    echo >>"$admin/status"
done
