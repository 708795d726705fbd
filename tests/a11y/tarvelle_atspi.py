"""Drives the calculator through the AT-SPI accessibility bus, as a screen reader would: controls
are found by role and accessible name, text goes in through the editable-text interface and the
button is pressed through its accessible action."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

DEADLINE_SECONDS = 20
CAPTION = "France Télécom vers SFR et Orange"


class Failure(Exception):
    """A step that did not happen before its deadline, or a control that is not there."""


def wait_for(what, condition, seconds=DEADLINE_SECONDS):
    """Returns condition()'s first truthy value, pumping the GLib main context (which delivers
    AT-SPI events) between tries; raises Failure naming `what` when the deadline passes."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {seconds} s waiting for {what}")
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for_atspi_bus():
    """The accessibility bus must be up before the program starts, or Qt's bridge finds no bus;
    and before this client's first AT-SPI call, or the session bus would start a second one."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def bus_owned():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", ("org.a11y.Bus",)), GLib.VariantType("(b)"),
                                  Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    wait_for("the AT-SPI bus launcher to own org.a11y.Bus", bus_owned)


def start(program, extra_env=None):
    """Starts the calculator on the X display with its accessibility bridge on, under a French
    locale given only by LANG so that no LC_ variable of the caller overrides it."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LANG="fr_FR.UTF-8")
    env.update(extra_env or {})
    return subprocess.Popen([program], env=env)


def run_script(check, before_start=lambda: None):
    """The main of every accessibility script: once the AT-SPI bus is up and `before_start` has
    run, starts the program named on the command line, hands its accessible application to
    `check` and kills the program afterwards, whatever happened; prints what `check` returns, or
    ends the script with a Failure's message."""
    try:
        wait_for_atspi_bus()
        before_start()
        process = start(sys.argv[1])
        try:
            message = check(find_application(process))
        finally:
            process.kill()
            process.wait()
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
    print(message)


def find_application(process):
    """The accessible application object of `process`, told apart from others by its pid."""
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        if process.poll() is not None:
            raise Failure(f"the program ended with status {process.returncode} before showing up "
                          "on the accessibility bus")
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None

    return wait_for("the program on the accessibility bus", application)


def find(root, name, role=None):
    """The first descendant of `root` with accessible name `name` (and role `role`, if given)."""
    def matches(node):
        return node is not None and node.name == name and (role is None or node.getRole() == role)

    def found():
        return pyatspi.findDescendant(root, matches)

    kind = "control" if role is None else f"control of role {role}"
    return wait_for(f"a {kind} named {name!r}", found)


def do_action(node, action_name):
    """Runs the accessible action `action_name` of `node` (such as a button's "Press")."""
    actions = node.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if action_name not in names:
        raise Failure(f"{node.name!r} offers the actions {names}, not {action_name!r}")
    if not actions.doAction(names.index(action_name)):
        raise Failure(f"{node.name!r} refused its action {action_name!r}")


def text_of(node):
    """The text that `node` shows, through its AT-SPI text interface."""
    return node.queryText().getText(0, -1)


def type_text(node, text):
    """Replaces the text of an editable control, as a screen reader's user typing would, and waits
    until the control shows it."""
    if not node.queryEditableText().setTextContents(text):
        raise Failure(f"{node.name!r} refused the text {text!r}")
    wait_for(f"{node.name!r} to read {text!r}", lambda: text_of(node) == text)
