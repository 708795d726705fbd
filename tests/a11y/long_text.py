#!/usr/bin/python3
"""Gives the duration field texts on both sides of the edits' long-text mode (4096 UTF-16 units)
through the AT-SPI bus alone, and checks that a screen reader meets the same field each time: a
text field (not a password field), editable, focusable, reading back its whole text.
Usage: long_text.py PROGRAM"""
import sys

import pyatspi

import tarvelle_atspi as atspi

DURATION = "Durée d'appel :"
LENGTHS = (60, 4096, 4097, 50000)
S = pyatspi


def problems_of(field, text):
    found = []
    if field.getRole() != S.ROLE_TEXT:
        found.append(f"is a {field.getRoleName()!r}")
    states = set(field.getState().getStates())
    for state in {S.STATE_EDITABLE, S.STATE_FOCUSABLE, S.STATE_ENABLED} - states:
        found.append(f"lacks the state {pyatspi.stateToString(state)!r}")
    value = atspi.text_of(field)
    if value != text:
        found.append(f"reads {len(value)} characters, not its {len(text)}")
    return [f"with {len(text)} characters the field {problem}" for problem in found]


def main(program):
    atspi.wait_for_atspi_bus()
    process = atspi.start(program)
    try:
        window = atspi.find(atspi.find_application(process), atspi.CAPTION)
        field = atspi.find(window, DURATION, S.ROLE_TEXT)
        problems = []
        for length in LENGTHS:
            text = ("01:30 " * length)[:length]
            atspi.type_text(field, text)
            problems += problems_of(field, text)
    finally:
        process.kill()
        process.wait()
    if problems:
        raise atspi.Failure("; ".join(problems))
    print(f"through AT-SPI: the same text field at {', '.join(map(str, LENGTHS))} characters")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except atspi.Failure as failure:
        sys.exit(f"FAIL: {failure}")
