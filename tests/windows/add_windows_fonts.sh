#!/usr/bin/env bash
# Gives a Wine prefix Windows' own faces, as a Windows machine has them: the bitmap MS Sans Serif
# (the design's face), Tahoma and the others of Debian's fonts-wine, put in the prefix's Fonts
# folder. Wine 8 as Debian builds it names them in the registry ("MS Sans Serif" is sserife.fon)
# but reads them from that folder only, so without this the window would be tested with the
# host's faces alone, where no bitmap face is drawn.
# Usage: add_windows_fonts.sh WINEPREFIX
set -euo pipefail
prefix=${1:?usage: add_windows_fonts.sh WINEPREFIX}
faces=/usr/share/wine/fonts
if [[ ! -f $faces/sserife.fon ]]; then
    echo "add_windows_fonts: no $faces/sserife.fon: is fonts-wine installed?" >&2
    exit 1
fi
mkdir -p "$prefix/drive_c/windows/Fonts"
ln -sf "$faces"/*.fon "$faces"/*.ttf "$prefix/drive_c/windows/Fonts/"
