#!/usr/bin/env bash
# Prints the path of an arm64 Debian root holding the packages of tools/arm64/root-packages.txt,
# made with mmdebstrap's extract variant (packages unpacked, no maintainer script run, so no
# emulation and no change to this machine's dpkg), from the Debian archive that apt is
# configured with. The root is cached outside the tree, under TARVELLE_ARM64_CACHE (default
# ~/.cache/tarvelle), keyed by the package list and this script, so that a new list makes a new
# root and an unchanged one costs nothing. Each extracted package is recorded in the root's own
# dpkg database (register_packages.sh), so that dpkg --root can install our packages there
# against their real dependencies.
# Usage: make_root.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${TARVELLE_ARM64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelle}
key=$(cat "$here/root-packages.txt" "$here/make_root.sh" "$here/register_packages.sh" |
    sha256sum | cut -c1-16)
root=$cache/arm64-root-$key
if [[ -f $root/.complete ]]; then
    echo "$root"
    exit 0
fi
for tool in mmdebstrap:mmdebstrap dpkg-deb:dpkg; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "make_root: ${tool%%:*} is missing: install it with apt-get install ${tool#*:}" >&2
        exit 1
    fi
done
packages=$(grep -v -E '^\s*(#|$)' "$here/root-packages.txt" | paste -sd, -)
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] && grep -q -E '^\s*(deb\s|Types:(.*\s)?deb(\s|$))' "$file" &&
        grep -q -E 'debian' "$file" && sources+=("$file")
done
mkdir -p "$cache"
building=$(mktemp -d "$cache/arm64-root-building.XXXXXX")
trap 'rm -rf "$building"' EXIT
start=$SECONDS
echo "make_root: making the arm64 root in $root (log in $cache/arm64-root.log)" >&2
if ! mmdebstrap --variant=extract --architectures=arm64 --include="$packages" \
    --extract-hook="bash $here/register_packages.sh \"\$1\"" \
    bookworm "$building/root" "${sources[@]}" >"$cache/arm64-root.log" 2>&1; then
    tail -n 30 "$cache/arm64-root.log" >&2
    echo "make_root: mmdebstrap failed; the whole log is $cache/arm64-root.log" >&2
    exit 1
fi
# fontconfig-config's maintainer script, which the extract variant does not run, links Debian's
# default choices into conf.d: slight hinting and no bitmap fonts. Without them the root hints
# fully, so that text is drawn and measured otherwise than on a Debian machine. The links are
# relative so that they resolve inside the root, where qemu's -L looks them up.
for choice in 10-hinting-slight.conf 70-no-bitmaps.conf; do
    ln -sfn "../../../usr/share/fontconfig/conf.avail/$choice" \
        "$building/root/etc/fonts/conf.d/$choice"
done
touch "$building/root/.complete"
[[ -f $root/.complete ]] || rm -rf "$root"
# A run beside this one may have made the same root meanwhile: then that one serves.
if ! mv -T "$building/root" "$root" 2>/dev/null && [[ ! -f $root/.complete ]]; then
    echo "make_root: cannot move the new root to $root" >&2
    exit 1
fi
echo "make_root: made in $((SECONDS - start)) s, $(du -sh "$root" | cut -f1)" >&2
echo "$root"
