#!/usr/bin/python3
"""The running window names the desktop entry that an install puts in APPLICATIONS_DIR, the one
.desktop file there, as desktops match a window with its entry to label it with the entry's Name
and icon: on Wayland (WAYLAND_DISPLAY, Weston) the window's app_id, read from the requests the
program sends (WAYLAND_DEBUG), is the entry's file name without ".desktop"; on X11 (DISPLAY) the
class of the window's WM_CLASS is the entry's StartupWMClass.
Usage: window_identity.py wayland|x11 PROGRAM APPLICATIONS_DIR"""
import os
import re
import subprocess
import sys
import threading
import time
from pathlib import Path

CAPTION = "France Télécom vers SFR et Orange"
DEADLINE_SECONDS = 30
# libwayland 1.21 (Debian 12) writes an object as xdg_toplevel@16, 1.23 (Debian 13) as xdg_toplevel#16.
SET_APP_ID = re.compile(r'xdg_toplevel[@#]\d+\.set_app_id\("(.*)"\)')


class Failure(Exception):
    pass


def desktop_entry(applications):
    entries = sorted(Path(applications).glob("*.desktop"))
    if len(entries) != 1:
        raise Failure(f"{len(entries)} desktop entries installed in {applications}, expected one")
    keys = {}
    group = None
    for line in entries[0].read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip()
        elif group == "[Desktop Entry]" and "=" in line:
            key, value = line.split("=", 1)
            keys[key.strip()] = value.strip()
    return entries[0].name.removesuffix(".desktop"), keys


def end(process):
    """Ends the program as a session does. Its identity is what this test reads: an end slower
    than the deadline (seen once on a loaded two-core machine under Wayland) is told, not failed;
    the tests of the window's end check that."""
    process.terminate()
    try:
        process.wait(timeout=DEADLINE_SECONDS)
    except subprocess.TimeoutExpired:
        print(f"note: the program had not ended {DEADLINE_SECONDS} s after SIGTERM; killed",
              file=sys.stderr)
        process.kill()
        process.wait()


def wayland_app_id(program):
    """The app_id of the program's first toplevel, as its requests to the compositor set it."""
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client",
                       NO_AT_BRIDGE="1")
    process = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors="replace")
    found = []
    done = threading.Event()

    def read():
        for line in process.stderr:
            match = SET_APP_ID.search(line)
            if match and not found:
                found.append(match.group(1))
                done.set()
        done.set()

    threading.Thread(target=read, daemon=True).start()
    try:
        done.wait(DEADLINE_SECONDS)
    finally:
        end(process)
    if not found:
        raise Failure("the program set no app_id on its window")
    return found[0]


def x11_wm_class(program):
    from Xlib import display

    process = subprocess.Popen([program], env=dict(os.environ, NO_AT_BRIDGE="1"))
    try:
        dpy = display.Display()
        name = dpy.intern_atom("_NET_WM_NAME")
        utf8 = dpy.intern_atom("UTF8_STRING")
        deadline = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < deadline:
            if process.poll() is not None:
                raise Failure(f"the program ended before showing its window: {process.returncode}")
            for window in dpy.screen().root.query_tree().children:
                caption = window.get_full_property(name, utf8)
                if caption and caption.value.decode("utf-8") == CAPTION:
                    return window.get_wm_class()
            time.sleep(0.05)
        raise Failure("no window captioned " + CAPTION)
    finally:
        end(process)


def main(mode, program, applications):
    file_name, keys = desktop_entry(applications)
    if mode == "wayland":
        app_id = wayland_app_id(program)
        if app_id != file_name:
            raise Failure(f"the window's app_id is {app_id!r}, the desktop entry is "
                          f"{file_name}.desktop")
        print(f"app_id {app_id!r}: the desktop entry {file_name}.desktop")
    else:
        wm_class = x11_wm_class(program)
        wanted = keys.get("StartupWMClass")
        if not wm_class or wm_class[1] != wanted:
            raise Failure(f"the window's WM_CLASS is {wm_class}, the desktop entry's "
                          f"StartupWMClass {wanted!r}")
        print(f"WM_CLASS {wm_class}: StartupWMClass of {file_name}.desktop")


if __name__ == "__main__":
    try:
        main(*sys.argv[1:4])
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
