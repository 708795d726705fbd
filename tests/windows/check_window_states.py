#!/usr/bin/python3
"""The window's start states and its place, as Windows sees them (tests/windows/win32_window),
in a Wine prefix of its own on the current X display, under its window manager, beside a panel
that reserves the screen's bottom 40 pixels as a task bar does.
- At 96 dpi, started through STARTUPINFO (tests/windows/start_in_state) as a shortcut starts it:
  SW_SHOWMAXIMIZED opens it maximised, and un-maximising gives back the layout's place and size;
  SW_SHOWMINNOACTIVE minimised; SW_SHOWNORMAL and SW_SHOWMINIMIZED (Wine's start /min) normally;
  cmd's start /max maximised.
- At 96, 120, 144 and 192 dpi (LogPixels) the outer rectangle, frame included, lies inside the
  work area, the panel excluded, with its top-left corner at the layout's 198,122 times the scale
  where the window fits there.
Each time, closing the window by its close box ends the program with status 0.
Usage: check_window_states.py PROGRAM_FOLDER HELPERS_FOLDER"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display

CAPTION = "France Télécom vers SFR et Orange"
DEADLINE_SECONDS = 60
CORNER = (198, 122)
# The layout's client size and Wine's frame around it at 96 dpi: 4-pixel borders, a 23-pixel
# title bar.
OUTER_SIZE = (557 + 8, 332 + 27)
PANEL_HEIGHT = 40
SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE = 1, 2, 3, 7


class Failure(Exception):
    pass


class Window:
    """What win32_window prints: the state, the outer rectangle and the work area."""

    def __init__(self, line):
        fields = line.split()
        self.state = fields[0]
        self.left, self.top, self.right, self.bottom = map(int, fields[1:5])
        self.work = tuple(map(int, fields[5:9]))

    def __str__(self):
        return (f"{self.state} at {self.left},{self.top} to {self.right},{self.bottom} "
                f"on the work area {self.work}")


def reserve_panel(dpy):
    """A dock window with a strut along the bottom, as tint2 or a task bar has; the work area that
    the window manager gives once it is mapped."""
    screen = dpy.screen()
    width, height = screen.width_in_pixels, screen.height_in_pixels
    panel = screen.root.create_window(0, height - PANEL_HEIGHT, width, PANEL_HEIGHT, 0,
                                      screen.root_depth, X.InputOutput, X.CopyFromParent,
                                      background_pixel=screen.black_pixel)
    panel.change_property(dpy.intern_atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                          [dpy.intern_atom("_NET_WM_WINDOW_TYPE_DOCK")])
    panel.change_property(dpy.intern_atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                          [0, 0, 0, PANEL_HEIGHT, 0, 0, 0, 0, 0, 0, 0, width - 1])
    panel.map()
    dpy.sync()
    wanted = [0, 0, width, height - PANEL_HEIGHT]
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        area = screen.root.get_full_property(dpy.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL)
        if area and list(area.value[:4]) == wanted:
            return panel
        time.sleep(0.02)
    raise Failure("the window manager gave no work area above the panel")


def wine(*arguments, **options):
    return subprocess.run(["wine", *arguments], stderr=subprocess.DEVNULL, **options)


class Session:
    def __init__(self, stage, helpers):
        self.program = subprocess.run(["winepath", "-w", os.path.join(stage, "Tarvelle.exe")],
                                      capture_output=True, text=True,
                                      check=True).stdout.strip()
        self.launcher = os.path.join(helpers, "start_in_state.exe")
        self.reader = os.path.join(helpers, "win32_window.exe")

    def window(self, state):
        """The window once it is in `state`; a failure with what was seen instead."""
        result = wine(self.reader, CAPTION, state, stdout=subprocess.PIPE, text=True)
        if result.returncode != 0:
            raise Failure(f"expected the window {state}, seen: {result.stdout.strip()}")
        return Window(result.stdout)

    def post(self, action):
        wine(self.reader, CAPTION, action, check=True)

    def close(self, program, what):
        self.post("close")
        status = program.wait(timeout=DEADLINE_SECONDS)
        if status != 0:
            raise Failure(f"{what}: closing the window left exit status {status}")


def verify_placed(window, scale, what):
    """Inside the work area; at the layout's corner, within the pixel that scaling rounds, where it
    fits there."""
    left, top, right, bottom = window.work
    if not (left <= window.left and top <= window.top and window.right <= right and
            window.bottom <= bottom):
        raise Failure(f"{what}: the frame leaves the work area: {window}")
    corner = (CORNER[0] * scale, CORNER[1] * scale)
    width, height = window.right - window.left, window.bottom - window.top
    fits = corner[0] + width <= right and corner[1] + height <= bottom
    if fits and (abs(window.left - corner[0]) > 1 or abs(window.top - corner[1]) > 1):
        raise Failure(f"{what}: the frame's corner is not at {corner}: {window}")
    print(f"{what}: {window}")


def start_states(session):
    cases = [(SW_SHOWNORMAL, "normal"), (SW_SHOWMAXIMIZED, "maximised"),
             (SW_SHOWMINNOACTIVE, "minimised"), (SW_SHOWMINIMIZED, "normal")]
    for show, state in cases:
        what = f"started with show state {show}"
        program = subprocess.Popen(["wine", session.launcher, str(show), session.program],
                                   stderr=subprocess.DEVNULL)
        try:
            window = session.window(state)
            print(f"{what}: {state}")
            if state == "maximised":
                session.post("restore")
                state = "normal"
                window = session.window(state)
                what += ", un-maximised"
            if state == "normal":
                verify_placed(window, 1, what)
                size = (window.right - window.left, window.bottom - window.top)
                if size != OUTER_SIZE:
                    raise Failure(f"{what}: an outer size of {size}, expected {OUTER_SIZE}")
            session.close(program, what)
        finally:
            if program.poll() is None:
                program.kill()
    program = subprocess.Popen(["wine", "start", "/wait", "/max", session.program],
                               stderr=subprocess.DEVNULL)
    try:
        session.window("maximised")
        print("start /max: maximised")
        session.close(program, "start /max")
    finally:
        if program.poll() is None:
            program.kill()


def scales(session):
    for dpi in (120, 144, 192):
        wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
             "/d", str(dpi), "/f", stdout=subprocess.DEVNULL, check=True)
        subprocess.run(["wineserver", "-k"], check=False)
        program = subprocess.Popen(["wine", session.program], stderr=subprocess.DEVNULL)
        try:
            verify_placed(session.window("normal"), dpi / 96, f"at {dpi} dpi")
            session.close(program, f"at {dpi} dpi")
        finally:
            if program.poll() is None:
                program.kill()


def main(stage, helpers):
    work = tempfile.mkdtemp()
    os.environ.update(WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                      WINEDLLOVERRIDES="mscoree,mshtml=")
    dpy = display.Display()
    try:
        reserve_panel(dpy)
        wine("wineboot", "-i", stdout=subprocess.DEVNULL, check=True)
        session = Session(stage, helpers)
        start_states(session)
        scales(session)
    finally:
        subprocess.run(["wineserver", "-k"], check=False, stderr=subprocess.DEVNULL)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        sys.exit(str(failure))
