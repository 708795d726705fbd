#!/usr/bin/python3
"""Shows the calculator on an X display, computes a call of 01:30 through the accessibility bus and
writes the window's pixels to a PNG once the price is painted.
Usage: screenshot_window.py PROGRAM OUTPUT.png"""
import struct
import sys
import zlib
from pathlib import Path

from Xlib import X, display

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "a11y"))
import tarvelle_atspi as atspi  # noqa: E402

DURATION = "01:30"
PRICE = "4,68"
BLUE_BGRX = b"\xff\x00\x00"


def x_window(dpy, caption):
    """The X window that carries `caption`, at the top or within the window manager's frame."""
    name = dpy.intern_atom("_NET_WM_NAME")
    utf8 = dpy.intern_atom("UTF8_STRING")

    def search(windows, depth):
        for window in windows:
            prop = window.get_full_property(name, utf8)
            if prop and prop.value.decode("utf-8") == caption:
                return window
            if depth > 0:
                inner = search(window.query_tree().children, depth - 1)
                if inner:
                    return inner
        return None

    def found():
        return search(dpy.screen().root.query_tree().children, 2)

    return atspi.wait_for(f"an X window captioned {caption!r}", found)


def capture(window):
    """The window's pixels as (width, height, BGRX bytes), 32 bits a pixel on a 24-bit screen."""
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    return geometry.width, geometry.height, image.data


def painted(window):
    """A capture once the window shows its blue background in its top-left corner."""
    shot = capture(window)
    return shot if shot[2][:3] == BLUE_BGRX else None


def changed_from(window, before):
    """A capture once it differs from `before`: the repaint after a change has reached the screen."""
    shot = capture(window)
    return shot if shot != before else None


def write_png(path, width, height, bgrx):
    rows = bytearray()
    for y in range(height):
        line = bgrx[y * width * 4:(y + 1) * width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows += b"\x00" + rgb

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                           chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main(program, output):
    dpy = display.Display()
    if dpy.screen().root_depth != 24:
        raise atspi.Failure(f"the X screen is {dpy.screen().root_depth} bits deep, not 24")
    atspi.wait_for_atspi_bus()
    process = atspi.start(program)
    try:
        window = atspi.find(atspi.find_application(process), atspi.CAPTION)
        duration = atspi.find(window, "Durée d'appel :", atspi.pyatspi.ROLE_TEXT)
        button = atspi.find(window, "Calcul du coût", atspi.pyatspi.ROLE_PUSH_BUTTON)
        price = atspi.find(window, "Coût de l'appel", atspi.pyatspi.ROLE_TEXT)
        pixels = x_window(dpy, atspi.CAPTION)
        shown = atspi.wait_for("the window's first paint", lambda: painted(pixels))
        atspi.type_text(duration, DURATION)
        typed = atspi.wait_for("the duration's repaint", lambda: changed_from(pixels, shown))
        atspi.do_action(button, "Press")
        atspi.wait_for(f"the price {PRICE!r}", lambda: atspi.text_of(price) == PRICE)
        computed = atspi.wait_for("the price's repaint", lambda: changed_from(pixels, typed))
        write_png(output, *computed)
    finally:
        process.kill()
        process.wait()
    print(f"{output}: {computed[0]}x{computed[1]}")


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except atspi.Failure as failure:
        sys.exit(f"screenshot: {failure}")
