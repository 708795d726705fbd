#!/usr/bin/env bash
# Every web address in the files under FOLDER, text or binary, and every mail address in its text
# files must name one of HOSTS or a name below one: the publisher's domain, the placeholders that
# no one can own (example.org, anything under invalid), and the standards a file format names
# (w3.org). The project holds no domain, so any other host is someone else's. Compressed files
# are read as they are: unpack them first.
# Usage: check_addresses.sh FOLDER HOST...
set -uo pipefail
folder=$1
shift
found=0

while IFS= read -r address; do
    host=${address#*://}
    host=${host#*@}
    host=${host%%[/:]*}
    host=${host,,}
    known=no
    for allowed in "$@"; do
        [[ $host == "$allowed" || $host == *".$allowed" ]] && known=yes
    done
    if [[ $known == no ]]; then
        echo "FAIL: $address names the host $host, which is not the publisher's"
        found=$((found + 1))
    fi
done < <({
    grep -rhoIE '[a-z][a-z0-9+.-]*://[A-Za-z0-9.-]+|[A-Za-z0-9._%+-]+@([A-Za-z0-9-]+\.)+[A-Za-z]{2,}' \
        "$folder"
    # In binaries, only what reads as a web address: compressed data holds chance "x@y.zz".
    grep -rhoaE 'https?://([A-Za-z0-9-]+\.)+[A-Za-z]{2,}' "$folder"
} | sort -u)
((found == 0)) || exit 1
echo "every address under $folder names one of: $*"
