#!/usr/bin/python3
"""Reads the calculator's first view as a screen reader does, through the AT-SPI bus alone, and
checks every control's role, states and labelling relations against the table below.
Usage: roles_and_states.py PROGRAM"""
import pyatspi

import tarvelle_atspi as atspi

DAYS = ("Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche")
GROUP = "Jour de la semaine"
START, DURATION, PRICE = "Heure d'appel :", "Durée d'appel :", "Coût de l'appel"
LABEL_FOR = pyatspi.RELATION_LABEL_FOR
LABELLED_BY = pyatspi.RELATION_LABELLED_BY
S = pyatspi

# (name, role, states it must have, states it must not have, relations: type -> target names).
# Qt's bridge announces a Qt group as a panel. Monday at 00:00 is off-peak: the indicator is set.
CONTROLS = [
    (GROUP, S.ROLE_PANEL, {S.STATE_ENABLED}, {S.STATE_FOCUSABLE}, {LABEL_FOR: set(DAYS)}),
    *[(day, S.ROLE_RADIO_BUTTON, {S.STATE_ENABLED, S.STATE_FOCUSABLE}
       | ({S.STATE_CHECKED} if day == "Lundi" else set()),
       set() if day == "Lundi" else {S.STATE_CHECKED}, {LABELLED_BY: {GROUP}}) for day in DAYS],
    (START, S.ROLE_LABEL, set(), set(), {LABEL_FOR: {START}}),
    (START, S.ROLE_TEXT, {S.STATE_EDITABLE, S.STATE_FOCUSABLE, S.STATE_ENABLED}, set(),
     {LABELLED_BY: {START}}),
    ("Heures creuses", S.ROLE_RADIO_BUTTON, {S.STATE_CHECKED, S.STATE_FOCUSABLE, S.STATE_ENABLED},
     {S.STATE_EDITABLE}, {}),
    (DURATION, S.ROLE_LABEL, set(), set(), {LABEL_FOR: {DURATION}}),
    (DURATION, S.ROLE_TEXT, {S.STATE_EDITABLE, S.STATE_FOCUSABLE, S.STATE_ENABLED}, set(),
     {LABELLED_BY: {DURATION}}),
    ("Calcul du coût", S.ROLE_PUSH_BUTTON, {S.STATE_FOCUSABLE, S.STATE_ENABLED},
     {S.STATE_CHECKED}, {}),
    (PRICE, S.ROLE_LABEL, set(), set(), {LABEL_FOR: {PRICE}}),
    # Read-only and never focused, but readable: not announced as unavailable.
    (PRICE, S.ROLE_TEXT, {S.STATE_READ_ONLY, S.STATE_ENABLED, S.STATE_SENSITIVE},
     {S.STATE_EDITABLE, S.STATE_FOCUSABLE}, {LABELLED_BY: {PRICE}}),
]


def relations_of(node):
    found = {}
    for relation in node.getRelationSet():
        targets = {relation.getTarget(i).name for i in range(relation.getNTargets())}
        found.setdefault(relation.getRelationType(), set()).update(targets)
    return found


def check(node, name, role, present, absent, relations):
    problems = []
    states = set(node.getState().getStates())
    for state in present - states:
        problems.append(f"lacks the state {pyatspi.stateToString(state)!r}")
    for state in absent & states:
        problems.append(f"has the state {pyatspi.stateToString(state)!r}")
    found = relations_of(node)
    for kind, targets in relations.items():
        if found.get(kind, set()) != targets:
            problems.append(f"is {kind.value_nick} {sorted(found.get(kind, set()))}, "
                            f"expected {sorted(targets)}")
    return [f"{name!r} ({pyatspi.Role(role).value_nick}) {problem}" for problem in problems]


def drive(application):
    window = atspi.find(application, atspi.CAPTION)
    problems = []
    if window.getRole() != pyatspi.ROLE_FRAME:
        problems.append(f"the window is a {window.getRoleName()}, not a frame")
    # The spoken notice says nothing before its first line.
    notices = pyatspi.findAllDescendants(
        window, lambda node: node is not None and node.getRole() == pyatspi.ROLE_NOTIFICATION)
    if [notice for notice in notices if notice.getState().contains(pyatspi.STATE_SHOWING)]:
        problems.append("a notification is showing in the first view")
    # The indicator is set once the window is built; wait until its state has arrived.
    indicator = atspi.find(window, "Heures creuses", pyatspi.ROLE_RADIO_BUTTON)
    atspi.wait_for("the indicator to be announced as checked",
                   lambda: indicator.getState().contains(pyatspi.STATE_CHECKED))
    for name, role, present, absent, relations in CONTROLS:
        node = atspi.find(window, name, role)
        problems += check(node, name, role, present, absent, relations)
    group = atspi.find(window, GROUP, pyatspi.ROLE_PANEL)
    items = [group.getChildAtIndex(i) for i in range(group.childCount)]
    if [(item.name, item.getRole(), item.description) for item in items] != \
            [(day, pyatspi.ROLE_RADIO_BUTTON, f"{place} sur 7")
             for place, day in enumerate(DAYS, 1)]:
        problems.append("the day group holds "
                        f"{[(i.name, i.getRoleName(), i.description) for i in items]}")
    if problems:
        raise atspi.Failure("; ".join(problems))
    return f"through AT-SPI: roles, states and relations of {len(CONTROLS)} controls as expected"


if __name__ == "__main__":
    atspi.run_script(drive)
