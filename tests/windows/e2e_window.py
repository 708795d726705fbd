#!/usr/bin/python3
"""The Windows build's window under Wine, on an X display with a window manager, driven with
real input events (XTEST, through xdotool) as a user drives it: finds the window by its caption,
checks its icon and its size, types a duration, clicks the compute button, and reads the price
back through the clipboard (the price field selected and copied, as a user copies it). The
regional settings come from the Windows user's settings: a run with a decimal comma and one
with a decimal point. Last, Wine ends its session, and the program must close its window and end
with status 0. Usage: e2e_window.py TARVELLE_EXE"""
import os
import subprocess
import sys
import time

from Xlib import X, Xatom, display

CAPTION = "France Télécom vers SFR et Orange"
DEADLINE_SECONDS = 60
# Where the window's controls are, in its own coordinates (src/app/tarvelle.ui).
DURATION_FIELD = (320 + 24, 128 + 8)
COMPUTE_BUTTON = (408 + 40, 104 + 16)
PRICE_FIELD = (416 + 36, 192 + 10)
WINDOW_SIZE = (557, 332)
INTERNATIONAL = r"HKCU\Control Panel\International"
# Ninety minutes at the off-peak rate, which a Monday at 00:00 (the first view) takes.
CASES = [(",", "4,68"), (".", "4.68")]


class Failure(Exception):
    pass


def wait_for(what, probe, program=None):
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        if program is not None and program.poll() is not None:
            raise Failure(f"the program ended while waiting for {what}: {program.returncode}")
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def caption_of(dpy, window):
    try:
        prop = window.get_full_property(dpy.intern_atom("_NET_WM_NAME"),
                                        dpy.intern_atom("UTF8_STRING"))
    except Exception:  # a window gone meanwhile
        return None
    return prop.value.decode("utf-8") if prop else None


def windows_captioned(dpy, caption):
    found = []

    def walk(window):
        for child in window.query_tree().children:
            if caption_of(dpy, child) == caption:
                found.append(child)
            walk(child)

    walk(dpy.screen().root)
    return found


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def click(window, point):
    xdotool("mousemove", "--sync", "--window", window.id, *point)
    xdotool("click", "1")


def clipboard_text(dpy):
    """The CLIPBOARD selection as UTF-8 text, asked for as any X client asks for it."""
    own = dpy.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    target = dpy.intern_atom("UTF8_STRING")
    prop = dpy.intern_atom("TARVELLE_CLIPBOARD")
    own.convert_selection(dpy.intern_atom("CLIPBOARD"), target, prop, X.CurrentTime)
    dpy.flush()
    deadline = time.monotonic() + DEADLINE_SECONDS
    try:
        while time.monotonic() < deadline:
            while dpy.pending_events():
                event = dpy.next_event()
                if event.type == X.SelectionNotify:
                    if event.property == X.NONE:
                        return None
                    value = own.get_full_property(prop, X.AnyPropertyType)
                    return value.value.decode("utf-8") if value else None
            time.sleep(0.02)
        return None
    finally:
        own.destroy()
        dpy.flush()


def set_decimal(separator):
    subprocess.run(["wine", "reg", "add", INTERNATIONAL, "/v", "sDecimal", "/d", separator, "/f"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def price_shown(dpy, window, program):
    """Clicks the price field, selects all of it and copies it; the copied text."""
    def copied():
        click(window, PRICE_FIELD)
        xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")
        return clipboard_text(dpy)

    return wait_for("the price to be copied", copied, program)


def compute(dpy, exe, separator, expected):
    set_decimal(separator)
    program = subprocess.Popen(["wine", exe])
    try:
        window = wait_for(f"a window captioned {CAPTION}",
                          lambda: windows_captioned(dpy, CAPTION), program)[0]
        geometry = wait_for("the window to be mapped",
                            lambda: window.get_attributes().map_state == X.IsViewable and
                            window.get_geometry(), program)
        if (geometry.width, geometry.height) != WINDOW_SIZE:
            raise Failure(f"window of {geometry.width}x{geometry.height}, expected "
                          f"{WINDOW_SIZE[0]}x{WINDOW_SIZE[1]}")
        icon = window.get_full_property(dpy.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
        if not icon or len(icon.value) < 2 + 16 * 16:
            raise Failure("the window has no icon in its title bar (_NET_WM_ICON)")
        click(window, DURATION_FIELD)
        xdotool("type", "--delay", "20", "01:30")
        click(window, COMPUTE_BUTTON)
        wait_for(f"the price field to read {expected!r}",
                 lambda: price_shown(dpy, window, program) == expected, program)
        print(f"decimal {separator!r}: 01:30 priced {expected!r}")
        return program, window
    except BaseException:
        program.kill()
        program.wait()
        raise


def main(exe):
    dpy = display.Display()
    try:
        first, _ = compute(dpy, exe, *CASES[0])
        first.kill()
        first.wait()
        program, window = compute(dpy, exe, *CASES[1])
        subprocess.run(["wine", "wineboot", "--end-session"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        status = program.wait(timeout=DEADLINE_SECONDS)
        if status != 0:
            raise Failure(f"the session's end left exit status {status}")
        print("the session's end closed the window; exit status 0")
    finally:
        set_decimal(",")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Failure as failure:
        sys.exit(str(failure))
