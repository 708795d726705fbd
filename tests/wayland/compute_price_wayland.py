#!/usr/bin/python3
"""Runs the calculator natively on a Wayland compositor (WAYLAND_DISPLAY): its window must appear
on the AT-SPI bus, showing; a price is computed through the bus as under X11; then the SIGTERM
with which a session ends its programs closes the window, and the program ends with status 0.
Usage: compute_price_wayland.py PROGRAM"""
import signal
import sys
from pathlib import Path

import pyatspi

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "a11y"))
import compute_price  # noqa: E402
import tarvelle_atspi as atspi  # noqa: E402


def main(program):
    atspi.wait_for_atspi_bus()
    events = []
    pyatspi.Registry.registerEventListener(events.append, *compute_price.LISTENED)
    process = atspi.start(program, {"QT_QPA_PLATFORM": "wayland"})
    try:
        window = atspi.find(atspi.find_application(process), atspi.CAPTION)
        atspi.wait_for("the window to be showing",
                       lambda: window.getState().contains(pyatspi.STATE_SHOWING))
        compute_price.compute_price(window, events)
        process.send_signal(signal.SIGTERM)
        status = process.wait(timeout=atspi.DEADLINE_SECONDS)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    if status != 0:
        raise atspi.Failure(f"the program ended with status {status}, not 0")
    print(f"under Wayland: window shown, {compute_price.EXPECTED_PRICE} computed through AT-SPI, "
          "ended with status 0")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except atspi.Failure as failure:
        sys.exit(f"FAIL: {failure}")
