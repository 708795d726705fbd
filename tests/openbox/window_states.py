#!/usr/bin/python3
"""The calculator's window under openbox, read from the X server as the window manager frames it.
Usage: window_states.py placed|maximised PROGRAM
- placed: the window opens at its size and its frame's outer top-left corner, title bar
  included, at the layout's 198,122 (a 1024x768 screen or larger, where it fits).
- maximised: under a rule that opens it maximised (tests/openbox/maximised.xml), it opens
  maximised and stays so; each un-maximising gives back the layout's size and place, and never
  a maximised geometry kept as the normal one; closing it ends the program with status 0."""
import subprocess
import sys
import time

from Xlib import X, Xatom, display, error, protocol

CAPTION = "France Télécom vers SFR et Orange"
DEADLINE_SECONDS = 30
FRAME_CORNER = (198, 122)
WINDOW_SIZE = (557, 332)
# Un-maximised and maximised again a few times: the window's answer to the window manager's
# steps depends on their order, which differs from run to run.
CYCLES = 4


class Failure(Exception):
    pass


def wait_for(what, probe, program):
    deadline = time.monotonic() + DEADLINE_SECONDS
    last = None
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise Failure(f"the program ended while waiting for {what}: {program.returncode}")
        try:
            last = probe()
        except error.BadWindow:  # a window gone meanwhile
            last = None
        if last and last[0]:
            return last[1]
        time.sleep(0.02)
    raise Failure(f"timed out waiting for {what}; last seen: {last[1] if last else None}")


def caption_of(dpy, window):
    prop = window.get_full_property(dpy.intern_atom("_NET_WM_NAME"), dpy.intern_atom("UTF8_STRING"))
    return prop.value.decode("utf-8") if prop else None


def find_client(dpy):
    def walk(window):
        for child in window.query_tree().children:
            if caption_of(dpy, child) == CAPTION:
                return child
            found = walk(child)
            if found:
                return found
        return None

    client = walk(dpy.screen().root)
    return (client is not None and client.get_attributes().map_state == X.IsViewable, client)


def frame_of(dpy, client):
    """The window manager's frame: the client's ancestor that is a child of the root."""
    root = dpy.screen().root
    window = client
    while True:
        parent = window.query_tree().parent
        if parent == root:
            return window
        window = parent


def geometry(dpy, client):
    """The frame's outer rectangle and the client's size, in the root's coordinates."""
    frame = frame_of(dpy, client)
    outer = frame.get_geometry()
    inner = client.get_geometry()
    return (outer.x, outer.y, outer.width, outer.height), (inner.width, inner.height)


def maximised(dpy, client):
    prop = client.get_full_property(dpy.intern_atom("_NET_WM_STATE"), Xatom.ATOM)
    names = {dpy.get_atom_name(atom) for atom in (prop.value if prop else [])}
    return {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"} <= names


def work_area(dpy):
    prop = dpy.screen().root.get_full_property(dpy.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL)
    return tuple(prop.value[:4])


def ask_maximised(dpy, client, on):
    """What a title bar's maximise button or a task bar asks of the window manager (EWMH)."""
    message = protocol.event.ClientMessage(
        window=client, client_type=dpy.intern_atom("_NET_WM_STATE"),
        data=(32, [1 if on else 0, dpy.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                   dpy.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
    dpy.screen().root.send_event(
        message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    dpy.flush()


def at_layout_place(dpy, client):
    (x, y, _, _), size = geometry(dpy, client)
    return ((x, y) == FRAME_CORNER and size == WINDOW_SIZE and not maximised(dpy, client),
            f"frame at {x},{y}, client {size[0]}x{size[1]}, maximised {maximised(dpy, client)}")


def filling_work_area(dpy, client):
    outer, _ = geometry(dpy, client)
    return (maximised(dpy, client) and outer == work_area(dpy),
            f"frame {outer} on the work area {work_area(dpy)}, maximised {maximised(dpy, client)}")


def close(dpy, client):
    message = protocol.event.ClientMessage(
        window=client, client_type=dpy.intern_atom("WM_PROTOCOLS"),
        data=(32, [dpy.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    client.send_event(message, event_mask=X.NoEventMask)
    dpy.flush()


def main(mode, program_path):
    dpy = display.Display()
    program = subprocess.Popen([program_path])
    try:
        client = wait_for("the window to be mapped", lambda: find_client(dpy), program)
        if mode == "placed":
            wait_for("the frame at the layout's place", lambda: at_layout_place(dpy, client),
                     program)
            print(f"the frame's corner at {FRAME_CORNER}, the window {WINDOW_SIZE}")
        else:
            wait_for("the rule's maximised window", lambda: filling_work_area(dpy, client),
                     program)
            for cycle in range(CYCLES):
                ask_maximised(dpy, client, False)
                wait_for(f"the layout's place after un-maximising ({cycle + 1})",
                         lambda: at_layout_place(dpy, client), program)
                ask_maximised(dpy, client, True)
                wait_for(f"the maximised window ({cycle + 1})",
                         lambda: filling_work_area(dpy, client), program)
            print(f"opened maximised; un-maximised {CYCLES} times back to the layout's "
                  f"{WINDOW_SIZE} at {FRAME_CORNER}")
        close(dpy, client)
        status = program.wait(timeout=DEADLINE_SECONDS)
        if status != 0:
            raise Failure(f"closing the window left exit status {status}")
        print("closed; exit status 0")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        sys.exit(str(failure))
