#!/usr/bin/env bash
# Copies the files of a git tree as they are now into DEST: tracked ones as edited, and new ones
# that git does not ignore; files deleted in the tree but still tracked are left out. Outside a
# git tree, everything but build trees and .git. Packages and fresh-machine checks are built
# from this, so that they test the change at hand and not only what was committed.
# Usage: copy_tree.sh SOURCE DEST
set -euo pipefail
source=$(cd "${1:?usage: copy_tree.sh SOURCE DEST}" && pwd)
dest=${2:?usage: copy_tree.sh SOURCE DEST}
mkdir -p "$dest"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        (cd "$source" && while IFS= read -r -d '' file; do
            if [[ -e $file || -L $file ]]; then printf '%s\0' "$file"; fi
        done) |
        tar -C "$source" --null --no-recursion -T - -cf - | tar -C "$dest" -xf -
else
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$dest" -xf -
fi
