#!/usr/bin/env bash
# A fresh machine, as a new user has it: a bare Debian root of RELEASE (mmdebstrap's apt variant
# with git and make only, from the archive that apt is configured with, RELEASE's suites in
# place of this machine's), a fresh clone of the tree in it (uncommitted changes included), and
# in_root.sh's steps run there as root. mmdebstrap runs as root for root, and in a user
# namespace (its unshare mode) for anyone else; the root lives in TMPDIR for the run alone.
# The steps' logs are copied to LOG_DIR/RELEASE-MODE.
# Usage: check_bare_root.sh RELEASE MODE LOG_DIR [JOBS]
set -euo pipefail
release=${1:?usage: check_bare_root.sh RELEASE MODE LOG_DIR [JOBS]}
mode=${2:?usage: check_bare_root.sh RELEASE MODE LOG_DIR [JOBS]}
jobs=${4:-$(nproc)}
source=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$3"
logs=$(cd "$3" && pwd)/$release-$mode
rm -rf "$logs"
mkdir -p "$logs"
for tool in mmdebstrap:mmdebstrap git:git; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "bare $release: ${tool%%:*} is missing: install it with apt-get install ${tool#*:}"
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# This machine's Debian entries, with its release's suites (bookworm, bookworm-updates,
# bookworm-security) named after RELEASE.
host=$(. /etc/os-release && echo "$VERSION_CODENAME")
rename="s/\\b$host(-|\\s|$)/$release\\1/g"
sources=()
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
    [[ $(basename "$file") != tarvelle-* ]] && grep -q -E '^Types:(.*\s)?deb(\s|$)' "$file" &&
        grep -q debian "$file" || continue
    sed -E -e '/^Types:/s/ deb-src//' -e "$rename" "$file" >"$work/${#sources[@]}.sources"
    sources+=("$work/${#sources[@]}.sources")
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] && grep -E '^\s*deb\s.*debian' "$file" | sed -E "$rename" >"$work/${#sources[@]}.list" &&
        sources+=("$work/${#sources[@]}.list")
done
if ((${#sources[@]} == 0)); then
    echo "bare $release: no Debian entry in this machine's apt sources"
    exit 1
fi

# A fresh clone, then the tree's files as they are now over it.
git clone -q "$source" "$work/tarvelle"
bash "$source/tools/copy_tree.sh" "$source" "$work/tarvelle"
git -C "$source" ls-files -z --deleted | (cd "$work/tarvelle" && xargs -0 -r rm -f)

mode_flag=--mode=unshare
[[ $(id -u) -ne 0 ]] || mode_flag=--mode=root
start=$SECONDS
echo "bare $release: a bare Debian root, then $mode (logs in $logs)"
status=0
mmdebstrap --quiet "$mode_flag" --variant=apt --include=git,make,ca-certificates --format=null \
    --customize-hook="copy-in $work/tarvelle /root" \
    --customize-hook="chroot \"\$1\" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 JOBS=$jobs bash /root/tarvelle/tests/bare/in_root.sh $mode" \
    --customize-hook="sync-out /root/logs $logs" \
    "$release" /dev/null "${sources[@]}" >"$logs/mmdebstrap.log" 2>&1 || status=$?
[[ ! -f $logs/summary ]] || cat "$logs/summary"
if [[ $status -ne 0 ]]; then
    tail -n 20 "$logs/mmdebstrap.log"
    echo "bare $release: mmdebstrap failed with status $status"
    exit 1
fi
if [[ ! -e $logs/passed ]]; then
    echo "bare $release: $mode FAILED ($((SECONDS - start)) s)"
    exit 1
fi
echo "bare $release: $mode passed ($((SECONDS - start)) s)"
