#!/usr/bin/python3
"""Starts the calculator on an X display, checks its window's caption and class, closes the window
as a window manager would (WM_DELETE_WINDOW) and expects the program to end with status 0.
Usage: close_window.py [--sigterm] PROGRAM [ARGUMENT...]; the arguments are passed on to the
program, and when they hold Qt's -name NAME the window's instance name must be NAME. With
--sigterm the program is sent the SIGTERM with which a session ends its programs instead, and
must end with status 0 all the same."""
import os
import signal
import subprocess
import sys
import time

from Xlib import X, Xatom, display, protocol

CAPTION = "France Télécom vers SFR et Orange"
DEADLINE_SECONDS = 30


def caption_of(dpy, window):
    prop = window.get_full_property(dpy.intern_atom("_NET_WM_NAME"), dpy.intern_atom("UTF8_STRING"))
    return prop.value.decode("utf-8") if prop else None


def find_window(dpy, program):
    root = dpy.screen().root
    while time.monotonic() < DEADLINE_SECONDS + START:
        if program.poll() is not None:
            sys.exit(f"the program ended before showing its window: {program.returncode}")
        for window in root.query_tree().children:
            if caption_of(dpy, window) == CAPTION:
                return window
        time.sleep(0.05)
    sys.exit("no window captioned " + CAPTION)


def close(dpy, window):
    protocols = dpy.intern_atom("WM_PROTOCOLS")
    delete = dpy.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    dpy.flush()


START = time.monotonic()
by_signal = sys.argv[1] == "--sigterm"
if by_signal:
    del sys.argv[1]
arguments = sys.argv[2:]
if "-name" in arguments[:-1]:
    instance = arguments[arguments.index("-name") + 1]
else:
    instance = os.path.basename(sys.argv[1])
program = subprocess.Popen(sys.argv[1:])
dpy = display.Display()
window = find_window(dpy, program)
wm_class = window.get_wm_class()
if not wm_class or wm_class != (instance, "Tarvelle"):
    program.kill()
    sys.exit(f"window class {wm_class}, expected instance {instance} of class Tarvelle")
if by_signal:
    program.send_signal(signal.SIGTERM)
else:
    close(dpy, window)
status = program.wait(timeout=DEADLINE_SECONDS)
if status != 0:
    sys.exit(f"exit status {status}")
print(f"window shown, captioned and {'ended by SIGTERM' if by_signal else 'closed'}; exit status 0")
