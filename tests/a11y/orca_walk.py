#!/usr/bin/python3
"""The calculator with the screen reader Orca, keyboard only, as a blind user meets it: every key
goes in through the X server (xdotool), and each step waits until Orca has spoken what it must,
read from Orca's own debug log. The window's caption, each tab stop, the off-peak indicator
cleared and set while the start time is typed (once per change), the price after each press,
the copy of the price, a refused duration's error box and its dismissal.
Usage: orca_walk.py PROGRAM (inside with_xvfb.sh, dbus-run-session and with_atspi_bus.sh)"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import tarvelle_atspi as atspi
from orca_session import OrcaSession

# What Orca echoes of each key typed, in French.
ECHO = {":": "deux-points", "h": "h", **{digit: digit for digit in "0123456789"}}
# Between the keys of one chord: with xdotool's default the modifier is often up again before
# Qt has handed the key to Orca, which then sees a lone Ctrl.
KEY_DELAY_MS = 50
OFF_PEAK_CLEARED = "notification Heures creuses non sélectionné."
OFF_PEAK_SET = "notification Heures creuses sélectionné."


class Walk:
    def __init__(self, session):
        self.session = session
        self.spoken = []
        self.steps = []

    def _xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.session.env, check=True)

    def step(self, name, keys, expected, absent=()):
        """Presses `keys` (xdotool key names) and waits until every utterance of `expected`
        has been spoken since, in that order; `absent` must then be nowhere among them. Each
        expectation is a whole utterance or a compiled pattern that must match one."""
        mark = self.session.log.mark()
        self._xdotool("key", "--delay", str(KEY_DELAY_MS), *keys)
        said = self.session.wait_for_speech(
            f"Orca to say {[str(e) for e in expected]} at the step {name!r}",
            lambda utterances: _in_order(expected, utterances), mark)
        _refuse(absent, said, f"at the step {name!r}")
        self.steps.append((name, said))
        return said

    def type(self, name, text, expected=(), absent=()):
        """Types `text` one key at a time, each once Orca has echoed the one before, and waits
        for `expected` among all that Orca said meanwhile."""
        mark = self.session.log.mark()
        for character in text:
            key = {":": "colon"}.get(character, character)
            self.step(f"{name}: {character}", [key], [ECHO[character]])
        said = self.session.wait_for_speech(
            f"Orca to say {[str(e) for e in expected]} while {text!r} is typed",
            lambda utterances: _in_order(expected, utterances), mark)
        _refuse(absent, said, f"while {text!r} was typed")
        del self.steps[-len(text):]
        self.steps.append((name, said))
        return said


def _matches(expected, utterance):
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(utterance.strip()) is not None
    return utterance.strip() == expected


def _refuse(absent, said, when):
    """Fails when any of `absent` is among what Orca `said` at the moment named by `when`."""
    for unwanted in absent:
        if any(_matches(unwanted, utterance) for utterance in said):
            raise atspi.Failure(f"{when} Orca said {said}, with {str(unwanted)!r} among it")


def _in_order(expected, utterances):
    place = 0
    for wanted in expected:
        while place < len(utterances) and not _matches(wanted, utterances[place]):
            place += 1
        if place == len(utterances):
            return False
        place += 1
    return True


def walk(session, program):
    # Orca ignores a window activation that follows one of its own command keys (Insert, or Caps
    # Lock in the laptop layout). None is pressed here, so each activation below is spoken: the
    # window's as it opens and again when the error box goes.
    mark = session.log.mark()
    process = subprocess.Popen([program], env=session.program_environment())
    try:
        opened = session.wait_for_speech(
            "Orca to read the window as it opens",
            lambda said: _in_order(["France Télécom vers SFR et Orange cadre.", "Lundi.",
                                    "sélectionné bouton radio", "1 sur 7."], said), mark)
        w = Walk(session)
        w.steps.append(("the window opens, the focus on the first day", opened))
        # Sunday and Monday 00:00 are both off-peak: the indicator stays, nothing is noticed.
        w.step("Up wraps round to the last day", ["Up"], ["Dimanche.", "7 sur 7."],
               absent=[re.compile(r"notification.*")])
        w.step("Down back to the first day", ["Down"], ["Lundi.", "1 sur 7."],
               absent=[re.compile(r"notification.*")])
        w.step("Tab to the start time", ["Tab"], ["Heure d'appel : texte."])
        # Monday 00:00 is off-peak, so the indicator starts set; noon clears it, ten at night
        # sets it again. Each change is spoken once, however many keys the time takes.
        w.type("type 12:00, a peak time", "12:00", [OFF_PEAK_CLEARED])
        w.step("Tab: the indicator is clear, so no tab stop; the duration", ["Tab"],
               ["Durée d'appel : texte."])
        w.step("Shift+Tab back to the start time, its whole text selected", ["shift+Tab"],
               ["Heure d'appel : texte."])
        w.type("type 22:00, an off-peak time", "22:00", [OFF_PEAK_SET], absent=[OFF_PEAK_CLEARED])
        w.step("Tab to the indicator, a tab stop while set", ["Tab"],
               ["Heures creuses.", "sélectionné bouton radio"])
        w.step("Tab to the duration", ["Tab"], ["Durée d'appel : texte."])
        w.type("type the duration 01:30", "01:30")
        w.step("Tab to the compute button", ["Tab"], ["Calcul du coût bouton."])
        w.step("press the button with Space", ["space"], ["notification Coût de l'appel 4,68."])
        w.step("press it again: the same price, spoken again", ["space"],
               ["notification Coût de l'appel 4,68."])
        w.step("copy the price from the button", ["ctrl+shift+c"], ["notification 4,68 copié."])
        w.step("Shift+Tab back to the duration", ["shift+Tab"], ["Durée d'appel : texte."])
        w.type("type the duration 1h30, no time", "1h30")
        w.step("Tab to the compute button", ["Tab"], ["Calcul du coût bouton."])
        w.step("press the button: the error box", ["space"],
               ["alerte Tarvelle.", "'1h30' n'est pas une heure correcte.", "OK bouton."],
               absent=[re.compile(r"notification Coût de l'appel.*")])
        w.step("dismiss the box with Enter: back to the window", ["Return"],
               ["France Télécom vers SFR et Orange cadre.", "Calcul du coût bouton."])
        spoken_all = session.log.read()
        for notice in (OFF_PEAK_CLEARED, OFF_PEAK_SET):
            times = sum(utterance.strip() == notice for utterance in spoken_all)
            if times != 1:
                raise atspi.Failure(f"Orca said {notice!r} {times} times, not once")
        if process.poll() is not None:
            raise atspi.Failure(f"the program ended with status {process.returncode}")
        return w.steps
    finally:
        process.kill()
        process.wait()


def main(program):
    work = tempfile.mkdtemp(prefix="tarvelle-orca-")
    session = None
    try:
        atspi.wait_for_atspi_bus()
        session = OrcaSession(work)
        session.start()
        steps = walk(session, program)
    except atspi.Failure as failure:
        if session is not None:
            print(f"Orca's own output: {session.output_of('orca')[-2000:]}", file=sys.stderr)
        sys.exit(f"FAIL: {failure}")
    finally:
        if session is not None:
            session.stop()
        shutil.rmtree(work, ignore_errors=True)
    for name, said in steps:
        print(f"{name}: {' | '.join(utterance.strip() for utterance in said)}")
    print(f"with Orca: {len(steps)} steps, each spoken as expected")


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
