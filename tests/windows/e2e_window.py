#!/usr/bin/python3
"""The Windows build's window under Wine, on an X display with a window manager, driven with
real input events (XTEST, through xdotool) as a user drives it: finds the window by its caption,
checks its icon (the clock's hands at 16 pixels) and its size, types a duration (read back
through the clipboard, selected and copied as a user copies it) and clicks the compute button. The price field takes no focus and
offers no copy, so what it shows is read from grabs of it: it must change from the first view's
price, and the Windows user's decimal separator must change it (a run with a comma, one with a
point). Last, Wine ends its session, and the program must close its window and end with status
0. Usage: e2e_window.py TARVELLE_EXE"""
import os
import subprocess
import sys
import time

from Xlib import X, Xatom, display, error

import check_icon

CAPTION = "France Télécom vers SFR et Orange"
DEADLINE_SECONDS = 60
# Where the window's controls are, in its own coordinates (src/app/tarvelle.ui).
DURATION_FIELD = (320 + 24, 128 + 8)
COMPUTE_BUTTON = (408 + 40, 104 + 16)
WINDOW_SIZE = (557, 332)
INTERNATIONAL = r"HKCU\Control Panel\International"
PRICE_RECT = (416, 192, 73, 21)
DURATION = "01:30"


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
        try:
            children = window.query_tree().children
        except error.BadWindow:  # gone meanwhile
            return
        for child in children:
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


def grab(window, rect):
    x, y, width, height = rect
    return window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data


def painted(window, rect):
    """A grab of rect once it shows more than one colour."""
    image = grab(window, rect)
    return image if len(set(image[i:i + 4] for i in range(0, len(image), 4))) > 1 else None


def copied_duration(dpy, window):
    click(window, DURATION_FIELD)
    xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")
    return clipboard_text(dpy)


def title_bar_icon_problems(cardinals):
    """What check_icon.py finds wrong with the 16-pixel image of _NET_WM_ICON, which holds each
    image as its width, its height and its pixels in ARGB."""
    at = 0
    while at + 2 <= len(cardinals):
        width, height = cardinals[at], cardinals[at + 1]
        pixels = cardinals[at + 2:at + 2 + width * height]
        at += 2 + width * height
        if (width, height) == (16, 16):
            return check_icon.problems([[check_icon.colour(p >> 16 & 255, p >> 8 & 255, p & 255,
                                                           p >> 24 & 255)
                                         for p in pixels[row * 16:(row + 1) * 16]]
                                        for row in range(16)])
    return ["no 16x16 image"]


def compute(dpy, exe, separator):
    """Starts the program with the Windows user's decimal separator, prices DURATION; the
    program, its window and grabs of the price field before and after."""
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
        if problems := title_bar_icon_problems(list(icon.value)):
            raise Failure("the title bar's 16-pixel icon: " + "; ".join(problems))
        before = wait_for("the price field to be painted",
                          lambda: painted(window, PRICE_RECT), program)
        click(window, DURATION_FIELD)
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "20", DURATION)
        wait_for(f"the duration field to hold {DURATION!r}",
                 lambda: copied_duration(dpy, window) == DURATION, program)
        click(window, COMPUTE_BUTTON)
        after = wait_for("the price field to show a new price",
                         lambda: (lambda now: now if now != before else None)(
                             grab(window, PRICE_RECT)), program)
        print(f"decimal {separator!r}: {DURATION} typed, read back and priced")
        return program, window, before, after
    except BaseException:
        program.kill()
        program.wait()
        raise


def main(exe):
    dpy = display.Display()
    try:
        first = compute(dpy, exe, ",")
        first[0].kill()
        first[0].wait()
        wait_for("the first window to go", lambda: not windows_captioned(dpy, CAPTION))
        program, window, before, after = compute(dpy, exe, ".")
        if before == first[2] or after == first[3]:
            raise Failure("the prices look the same with a decimal comma and a decimal point")
        print("the Windows user's decimal separator shows in the prices")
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
