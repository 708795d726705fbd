#!/usr/bin/env bash
# Runs a command on a private session bus where the desktop portal (xdg-desktop-portal and its GTK
# backend) serves the GSettings of KEYFILE, GLib's keyfile backend in a private configuration
# folder, as a GNOME desktop's portal serves the user's own settings; once the portal answers.
# The display of $DISPLAY is the GTK backend's. The command may change the settings as gsettings
# does: the keyfile in force is $GSETTINGS_KEYFILE, which the backend watches.
# Usage: with_portal.sh KEYFILE COMMAND [ARG...]
set -uo pipefail
keyfile=${1:?usage: with_portal.sh KEYFILE COMMAND [ARG...]}
shift
for tool in dbus-run-session:dbus gdbus:libglib2.0-bin; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "with_portal: no ${tool%%:*}: is the Debian package ${tool#*:} installed?" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/glib-2.0/settings" "$work/config/xdg-desktop-portal" "$work/runtime"
chmod 700 "$work/runtime"
cp "$keyfile" "$work/config/glib-2.0/settings/keyfile"
# The GTK backend for every portal: portals 1.18 and later read this, earlier ones pick a backend
# whose UseIn names the desktop.
printf '[preferred]\ndefault=gtk\n' >"$work/config/xdg-desktop-portal/portals.conf"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_CURRENT_DESKTOP=GNOME
export GSETTINGS_BACKEND=keyfile GSETTINGS_KEYFILE="$work/config/glib-2.0/settings/keyfile"
# The bus starts the portal on the first call to it, which answers once the backend is up.
exec dbus-run-session -- bash -c '
    if ! timeout 60 gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.portal.Settings.Read org.gnome.desktop.a11y.interface \
        high-contrast >/dev/null; then
        echo "with_portal: the desktop portal did not answer: are the Debian packages" \
            "xdg-desktop-portal, xdg-desktop-portal-gtk and gsettings-desktop-schemas installed?" >&2
        exit 1
    fi
    exec "$@"' with_portal "$@"
