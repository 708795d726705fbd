#!/usr/bin/python3
"""Acts on the off-peak indicator through the AT-SPI bus alone, as a screen reader's user would:
none of the actions that it offers clears it when set, its toggle sets it when clear, and it stays
a radio button throughout. A user can only set the indicator, so no action may clear it either.
Usage: indicator_actions.py PROGRAM"""
import pyatspi

import tarvelle_atspi as atspi

INDICATOR = "Heures creuses"
# A Monday (the first view's day) at 10:00 is peak: the rule clears the indicator.
PEAK_START = "10:00"


def checked(indicator):
    """The indicator's checked state as the program reports it now: the client's cached states
    are dropped, so that a state change whose event has not arrived yet is still seen."""
    indicator.clear_cache()
    return indicator.getState().contains(pyatspi.STATE_CHECKED)


def act(indicator, action):
    """Runs `action`, which the program has carried out once its reply arrives, and checks that
    the indicator is still announced as a radio button."""
    atspi.do_action(indicator, action)
    if indicator.getRole() != pyatspi.ROLE_RADIO_BUTTON:
        raise atspi.Failure(f"after {action!r} the indicator is a {indicator.getRoleName()}")


def drive(application):
    window = atspi.find(application, atspi.CAPTION)
    indicator = atspi.find(window, INDICATOR, pyatspi.ROLE_RADIO_BUTTON)
    atspi.wait_for("the indicator to be set on the first view", lambda: checked(indicator))
    actions = indicator.queryAction()
    offered = [actions.getName(index) for index in range(actions.nActions)]
    if "Toggle" not in offered:
        raise atspi.Failure(f"the indicator offers {offered}, no 'Toggle'")
    for action in offered:
        act(indicator, action)
        if not checked(indicator):
            raise atspi.Failure(f"the indicator's action {action!r} cleared it")
    atspi.type_text(atspi.find(window, "Heure d'appel :", pyatspi.ROLE_TEXT), PEAK_START)
    atspi.wait_for(f"the rule to clear the indicator at {PEAK_START}",
                   lambda: not checked(indicator))
    act(indicator, "Toggle")
    atspi.wait_for("'Toggle' to set the clear indicator", lambda: checked(indicator))
    return f"through AT-SPI: the indicator's actions {offered} never clear it; 'Toggle' sets it"


if __name__ == "__main__":
    atspi.run_script(drive)
