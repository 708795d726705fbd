#!/usr/bin/env bash
# Runs a command beside its own AT-SPI accessibility bus. Meant to run inside dbus-run-session on
# an X display: the bus launcher registers on that session bus, so nothing leaks to the desktop's.
# Usage: with_atspi_bus.sh COMMAND [ARG...]
set -uo pipefail
launcher=$(dpkg-query -L at-spi2-core 2>/dev/null | grep -m1 '/at-spi-bus-launcher$')
if [[ -z $launcher || ! -x $launcher ]]; then
    echo "FAIL: no at-spi-bus-launcher: is the Debian package at-spi2-core installed?" >&2
    exit 1
fi
# A bus address inherited from the caller's desktop would take precedence over this one.
unset AT_SPI_BUS_ADDRESS
"$launcher" --launch-immediately &
launcher_pid=$!
status=0
"$@" || status=$?
kill "$launcher_pid" 2>/dev/null
wait "$launcher_pid" 2>/dev/null
exit "$status"
