#!/usr/bin/env bash
# Prints source entries (deb-src) with the URIs, suites and components of the configured Debian
# binary entries, in deb822 form.
set -euo pipefail
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
    [[ $(basename "$f") == tarvelle-deb-src.sources ]] && continue
    awk 'BEGIN { RS = ""; FS = "\n" }
        /Types: deb(\n| )/ && /debian/ {
            uris = suites = comps = keys = ""
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^URIs:/) uris = $i
                if ($i ~ /^Suites:/) suites = $i
                if ($i ~ /^Components:/) comps = $i
                if ($i ~ /^Signed-By:/) keys = $i
            }
            print "Types: deb-src"; print uris; print suites; print comps
            if (keys != "") print keys
            print ""
        }' "$f"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    awk '$1 == "deb" && /debian/ {
            $1 = ""; sub(/^ /, "")
            if ($1 ~ /^\[/) { opts = $1; $1 = ""; sub(/^ /, "") } else opts = ""
            uri = $1; suite = $2; $1 = $2 = ""; sub(/^ +/, "")
            print "Types: deb-src"; print "URIs: " uri; print "Suites: " suite
            print "Components: " $0; print ""
        }' "$f"
done
