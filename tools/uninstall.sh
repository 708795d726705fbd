#!/usr/bin/env bash
# Takes away what tools/install.sh installed: the files and links it recorded, then the folders
# it created, deepest first, each only when it is empty (a folder holding anything else stays).
# Usage: uninstall.sh RECORD_DIR
set -euo pipefail
record=$1
files=$record/installed-files.txt folders=$record/installed-folders.txt
if [[ ! -f $files ]]; then
    echo "uninstall: nothing to remove, no install from this build tree is recorded"
    exit 0
fi
removed=0
while IFS= read -r file; do
    if [[ -e $file || -L $file ]]; then
        rm -f -- "$file"
        removed=$((removed + 1))
    fi
done <"$files"
kept=()
if [[ -f $folders ]]; then
    while IFS= read -r folder; do
        [[ -d $folder ]] || continue
        rmdir -- "$folder" 2>/dev/null || kept+=("$folder")
    done < <(awk '{ print gsub("/", "/"), $0 }' "$folders" | sort -k1,1nr | cut -d' ' -f2-)
fi
rm -f -- "$files" "$folders"
echo "uninstall: $removed files removed"
for folder in "${kept[@]}"; do
    echo "uninstall: $folder holds other files and stays"
done
