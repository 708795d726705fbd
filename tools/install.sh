#!/usr/bin/env bash
# cmake --install of a build tree, below $DESTDIR when it is set, recording what it put there so
# that tools/uninstall.sh can take it away again: every file and link, and every folder that did
# not exist before (so that uninstalling leaves no empty folder behind, and never removes one
# that was already there). Records of successive installs add up.
# Usage: install.sh BUILD_DIR RECORD_DIR
set -euo pipefail
build=$1 record=$2
destdir=${DESTDIR:-}

# What the install is going to put where: the same install, into a scratch folder first.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" >/dev/null

mkdir -p "$record"
{
    (cd "$scratch" && find . -mindepth 1 ! -type d -printf "$destdir/%P\n")
    [[ ! -f $record/installed-files.txt ]] || cat "$record/installed-files.txt"
} | sort -u >"$record/installed-files.txt.new"
new_folders=$(cd "$scratch" && find . -mindepth 1 -type d -printf '%P\n' |
    while read -r folder; do [[ -d $destdir/$folder ]] || echo "$destdir/$folder"; done)
{
    [[ -z $new_folders ]] || echo "$new_folders"
    [[ ! -f $record/installed-folders.txt ]] || cat "$record/installed-folders.txt"
} | sort -u >"$record/installed-folders.txt.new"

DESTDIR=$destdir cmake --install "$build"
mv "$record/installed-files.txt.new" "$record/installed-files.txt"
mv "$record/installed-folders.txt.new" "$record/installed-folders.txt"
