#!/usr/bin/env bash
# Runs an arm64 program of the build under qemu-user, its libraries, Qt's plugins, fonts and
# configuration taken from the arm64 root. qemu is called directly, so no binfmt registration is
# needed. qemu's -L looks a path up in the root first, but Qt finds its plugins by listing
# folders, which -L does not redirect: without QT_PLUGIN_PATH no platform plugin loads and
# every Qt program that opens a window or an offscreen surface aborts.
# Usage: emulate.sh ROOT PROGRAM [ARG...]
set -euo pipefail
root=${1:?usage: emulate.sh ROOT PROGRAM [ARG...]}
shift
export QT_PLUGIN_PATH=$root/usr/lib/aarch64-linux-gnu/qt6/plugins
exec qemu-aarch64-static -L "$root" "$@"
