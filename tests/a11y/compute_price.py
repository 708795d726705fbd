#!/usr/bin/python3
"""Uses the calculator as a screen reader's user would, through the AT-SPI bus alone: finds the
window and its controls by accessible name, types a duration, presses the compute button through
its accessible action, then hears the price field announce its new text, reads it back, and
sees the notification that a screen reader speaks renamed to the price and become showing.
Usage: compute_price.py PROGRAM"""
import pyatspi

import tarvelle_atspi as atspi

DURATION = "01:30"
# Ninety minutes at the off-peak rate, which a Monday at 00:00 (the first view) takes, in French.
EXPECTED_PRICE = "4,68"
PRICE_NAME = "Coût de l'appel"
ANNOUNCEMENTS = ("object:text-changed:insert", "object:property-change:accessible-value")
# What a screen reader speaks wherever the focus is: a notification that becomes showing.
SPOKEN = "object:state-changed:showing"
# A screen reader keeps a name once read (libatspi caches it for Orca 48) and reads it again only
# after this event, which Qt 6.8 sends with the new name and Qt 6.4 with the object itself.
RENAMED = "object:property-change:accessible-name"
SPOKEN_PRICE = f"{PRICE_NAME} {EXPECTED_PRICE}"
# Every event that compute_price() waits for, to be listened to before the program starts.
LISTENED = (*ANNOUNCEMENTS, SPOKEN, RENAMED)


def announces_price(event):
    source = event.source
    if source is None or source.name != PRICE_NAME or source.getRole() != pyatspi.ROLE_TEXT:
        return False
    return event.type.startswith(ANNOUNCEMENTS[1]) or EXPECTED_PRICE in str(event.any_data)


def speaks_price(events):
    """Whether a screen reader that keeps a name once read hears the price: the notification is
    renamed, then becomes showing with the price as its name."""
    renamed = False
    for event in events:
        source = event.source
        if source is None or source.getRole() != pyatspi.ROLE_NOTIFICATION:
            continue
        if event.type.startswith(RENAMED):
            renamed = True
        elif (event.type.startswith(SPOKEN) and event.detail1 == 1 and renamed
              and source.name == SPOKEN_PRICE):
            return True
    return False


def read_price(price, indicator):
    try:
        return atspi.wait_for(f"the price field to read {EXPECTED_PRICE!r}",
                              lambda: atspi.text_of(price) == EXPECTED_PRICE)
    except atspi.Failure as failure:
        off_peak = indicator.getState().contains(pyatspi.STATE_CHECKED)
        raise atspi.Failure(f"{failure}: it reads {atspi.text_of(price)!r} after {DURATION} with "
                            f"the off-peak indicator {'set' if off_peak else 'clear'}") from None


def compute_price(window, events):
    """Types the duration into `window`, presses the button and waits until the price field reads
    and has announced the price; `events` collects the events of LISTENED."""
    duration = atspi.find(window, "Durée d'appel :", pyatspi.ROLE_TEXT)
    button = atspi.find(window, "Calcul du coût", pyatspi.ROLE_PUSH_BUTTON)
    price = atspi.find(window, PRICE_NAME, pyatspi.ROLE_TEXT)
    indicator = atspi.find(window, "Heures creuses")
    atspi.type_text(duration, DURATION)
    events.clear()
    atspi.do_action(button, "Press")
    read_price(price, indicator)
    atspi.wait_for(f"the price field to announce {EXPECTED_PRICE!r} (a text-changed or "
                   "value-changed event)", lambda: any(map(announces_price, events)))
    atspi.wait_for(f"the notification to be renamed, then to become showing as {SPOKEN_PRICE!r}",
                   lambda: speaks_price(events))


def main():
    events = []

    def listen():
        pyatspi.Registry.registerEventListener(events.append, *LISTENED)

    def drive(application):
        compute_price(atspi.find(application, atspi.CAPTION), events)
        return (f"through AT-SPI: typed {DURATION}, pressed the button, heard and read "
                f"{EXPECTED_PRICE}")

    atspi.run_script(drive, before_start=listen)


if __name__ == "__main__":
    main()
