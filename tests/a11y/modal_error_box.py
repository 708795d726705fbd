#!/usr/bin/python3
"""While the error box is open, nothing that reaches the window through the accessibility bus may
change it: a client opens the box with a refused duration, then sets both edits' text, presses
the compute button and acts on the indicator and a day, all through AT-SPI. No handler may run:
the price, the indicator and both texts stay, the controls report themselves insensitive, and
exactly one box is open. Once the box is closed through its own button the window works again.
Usage: modal_error_box.py PROGRAM"""
import pyatspi

import tarvelle_atspi as atspi

TITLE = "Tarvelle"
FIRST_PRICE = "4,68"  # 01:30 at the off-peak rate that Monday 00:00 takes


def boxes(application):
    """The open windows of the program that are not the calculator's own: its error boxes."""
    found = []
    for index in range(application.childCount):
        child = application.getChildAtIndex(index)
        if child is not None and child.name != atspi.CAPTION and \
                child.getState().contains(pyatspi.STATE_SHOWING):
            found.append(child)
    return found


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def sensitive(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def pressed(node):
    return node.getState().contains(pyatspi.STATE_PRESSED)


def try_action(node):
    """Asks for the control's first action whatever it is called; a disabled control may offer
    none, which is the answer wanted."""
    actions = node.queryAction()
    if actions.nActions:
        actions.doAction(0)


def drive(application):
    window = atspi.find(application, atspi.CAPTION)
    start_time = atspi.find(window, "Heure d'appel :", pyatspi.ROLE_TEXT)
    duration = atspi.find(window, "Durée d'appel :", pyatspi.ROLE_TEXT)
    button = atspi.find(window, "Calcul du coût", pyatspi.ROLE_PUSH_BUTTON)
    price = atspi.find(window, "Coût de l'appel", pyatspi.ROLE_TEXT)
    indicator = atspi.find(window, "Heures creuses")
    tuesday = atspi.find(window, "Mardi")

    atspi.type_text(duration, "01:30")
    atspi.do_action(button, "Press")
    atspi.wait_for(f"the price {FIRST_PRICE}", lambda: atspi.text_of(price) == FIRST_PRICE)
    if not checked(indicator):
        raise atspi.Failure("Monday 00:00 should have set the off-peak indicator")

    atspi.type_text(duration, "1h30")
    atspi.do_action(button, "Press")
    box = atspi.wait_for("the error box", lambda: (boxes(application) or [None])[0])
    atspi.find(box, "'1h30' n'est pas une heure correcte.")

    # Everything a client can do to the window, while the box is open.
    start_time.queryEditableText().setTextContents("10:00")
    duration.queryEditableText().setTextContents("01:00:00")
    for control in (button, indicator, tuesday):
        try_action(control)
        # A press the button took would show it down at once (it is released, and the
        # click delivered, a moment later): not down now means none is on its way.
        if pressed(control):
            raise atspi.Failure(f"{control.name!r} took an action behind the error box")

    problems = []
    for control in (start_time, duration, button, indicator, tuesday):
        if sensitive(control):
            problems.append(f"{control.name!r} is still sensitive behind the box")
    if atspi.text_of(start_time) != "00:00":
        problems.append(f"the start time changed to {atspi.text_of(start_time)!r}")
    if atspi.text_of(duration) != "1h30":
        problems.append(f"the duration changed to {atspi.text_of(duration)!r}")
    if atspi.text_of(price) != FIRST_PRICE:
        problems.append(f"the price changed to {atspi.text_of(price)!r}")
    if not checked(indicator):
        problems.append("the indicator was cleared")
    if len(boxes(application)) != 1:
        problems.append(f"{len(boxes(application))} boxes are open instead of one")
    if problems:
        raise atspi.Failure("; ".join(problems))

    ok = atspi.find(box, "OK", pyatspi.ROLE_PUSH_BUTTON)
    atspi.do_action(ok, "Press")
    atspi.wait_for("the box to close", lambda: not boxes(application))
    atspi.wait_for("the window's controls to come back", lambda: sensitive(button))

    # Everything works again: the start-time rule, the duration and the button.
    atspi.type_text(start_time, "10:00")
    atspi.wait_for("10:00 on a Monday to clear the indicator", lambda: not checked(indicator))
    atspi.type_text(duration, "01:00:00")
    atspi.do_action(button, "Press")
    atspi.wait_for("the peak price of an hour, 5,70", lambda: atspi.text_of(price) == "5,70")
    return ("through AT-SPI: behind the error box nothing changed and one box stayed open; "
            "after it closed the window priced an hour at 5,70")


if __name__ == "__main__":
    atspi.run_script(drive)
