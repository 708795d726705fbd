#!/usr/bin/python3
"""The calculator with the screen reader Orca, keyboard only, as a blind user meets it: every key
goes in through the X server (xdotool), and each step waits until Orca has spoken what it must,
read from Orca's own debug log. The window's caption, each tab stop, the off-peak indicator
cleared and set while the start time is typed (once per change), the price after each press,
the copy of the price, a refused duration's error box and its dismissal. Each step checks the
words a listener needs (names, states, values, messages), which Orca 43 and 48 both say; not
the role words and punctuation around them, which differ between the two.
Usage: orca_walk.py PROGRAM (inside with_xvfb.sh, dbus-run-session and with_atspi_bus.sh)"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import tarvelle_atspi as atspi
from orca_session import START_SECONDS, OrcaSession

# What Orca echoes of each key typed, in French: Orca 43 names the colon, Orca 48 says the sign.
ECHO = {":": ("deux-points", ":"), "h": "h", **{digit: digit for digit in "0123456789"}}
# Between the keys of one chord: with xdotool's default the modifier is often up again before
# Qt has handed the key to Orca, which then sees a lone Ctrl.
KEY_DELAY_MS = 50
OFF_PEAK_CLEARED = "Heures creuses non sélectionné"
OFF_PEAK_SET = "Heures creuses sélectionné"
NOTICES = (OFF_PEAK_CLEARED, OFF_PEAK_SET)
PRICE = "Coût de l'appel 4,68"
# Orca's word for every notice, the same in Orca 43 and 48: none may come where nothing changed.
ANY_NOTICE = "notification"


def heard(utterances):
    """What a listener hears of `utterances`, as one text. Orca 43 and 48 cut the same speech at
    other places ("Lundi." then "sélectionné bouton radio", or "Lundi sélectionné bouton
    radio.") and end an utterance with or without a full stop; neither is heard."""
    return " ".join(utterance.strip().rstrip(".").strip() for utterance in utterances)


def _phrase(expected):
    """`expected` as whole words: a phrase, or a tuple of phrases any one of which will do."""
    options = (expected,) if isinstance(expected, str) else expected
    return re.compile(r"(?<!\w)(?:" + "|".join(map(re.escape, options)) + r")(?!\w)")


def _in_order(expected, text):
    place = 0
    for wanted in expected:
        found = _phrase(wanted).search(text, place)
        if found is None:
            return False
        place = found.end()
    return True


def _times(phrase, text):
    return len(_phrase(phrase).findall(text))


class Walk:
    """The steps of the walk, each holding what Orca said from the end of the step before to the
    moment all that the step expects was heard: nothing said falls between two steps."""

    def __init__(self, session):
        self.session = session
        self.steps = []
        self._heard_to = session.log.mark()
        # The steps whose speech is not counted among the notices: see notices_counted().
        self._uncounted = set()

    def _xdotool(self, *arguments):
        subprocess.run(["xdotool", "key", "--delay", str(KEY_DELAY_MS), *arguments],
                       env=self.session.env, check=True)

    def expect(self, name, expected, absent=(), anywhere=(), counted=True,
               seconds=atspi.DEADLINE_SECONDS):
        """Waits until Orca has said, since the step before, every phrase of `expected` in that
        order and every phrase of `anywhere` in any place; then none of `absent` may be among
        it. `counted` is false where the focus reaches the indicator, whose reading names its
        state in the words of a notice."""
        mark = self._heard_to
        wanted = [str(phrase) for phrase in (*expected, *anywhere)]

        def said_all(utterances):
            text = heard(utterances)
            return _in_order(expected, text) and all(_in_order([p], text) for p in anywhere)

        said = self.session.wait_for_speech(f"Orca to say {wanted} at the step {name!r}",
                                            said_all, mark, seconds)
        self._heard_to = mark + len(said)
        text = heard(said)
        for unwanted in absent:
            if _times(unwanted, text):
                raise atspi.Failure(f"at the step {name!r} Orca said {said}, with "
                                    f"{unwanted!r} among it")
        if not counted:
            self._uncounted.add(len(self.steps))
        self.steps.append((name, said))
        return said

    def step(self, name, keys, expected, **checks):
        """Presses `keys` (xdotool key names) once Orca has handled all that came before, as a
        user who listens waits for it, then waits as expect() does."""
        self.session.wait_until_caught_up(f"the step {name!r}")
        self._xdotool(*keys)
        return self.expect(name, expected, **checks)

    def type(self, name, text, expected=(), absent=()):
        """Types `text` one key at a time, each once Orca has echoed the one before, and waits
        for `expected` among all that Orca said meanwhile."""
        first = len(self.steps)
        mark = self._heard_to
        for character in text:
            key = {":": "colon"}.get(character, character)
            self.step(f"{name}: {character}", [key], [ECHO[character]])
        del self.steps[first:]
        self._heard_to = mark
        return self.expect(name, expected, absent=absent)

    def notices_counted(self, phrase):
        """How many times Orca said `phrase` over the whole walk so far, what came after the
        last step included and the steps that reach the indicator left out."""
        self.session.wait_until_caught_up("counting the notices")
        counted = [said for index, (_, said) in enumerate(self.steps)
                   if index not in self._uncounted]
        counted.append(self.session.log.since(self._heard_to))
        return sum(_times(phrase, heard(said)) for said in counted)


def walk(session, program):
    # Orca ignores a window activation that follows one of its own command keys (Insert, or Caps
    # Lock in the laptop layout). None is pressed here, so each activation below is spoken: the
    # window's as it opens and again when the error box goes.
    w = Walk(session)
    process = subprocess.Popen([program], env=session.program_environment())
    try:
        # A program's start and Orca's first reading of it take longest on a loaded machine:
        # they get the time that Orca's own start-up gets.
        w.expect("the window opens, the focus on the first day",
                 [atspi.CAPTION, "Jour de la semaine", "Lundi", "sélectionné", "1 sur 7"],
                 seconds=START_SECONDS)
        # Sunday and Monday 00:00 are both off-peak: the indicator stays, nothing is noticed.
        quiet = (*NOTICES, ANY_NOTICE)
        w.step("Up wraps round to the last day", ["Up"], ["Dimanche", "sélectionné", "7 sur 7"],
               absent=quiet)
        w.step("Down back to the first day", ["Down"], ["Lundi", "sélectionné", "1 sur 7"],
               absent=quiet)
        # Orca 43 reads an edit's selected text before its name, Orca 48 after it.
        w.step("Tab to the start time", ["Tab"], ["Heure d'appel :"], anywhere=["00:00"])
        # Monday 00:00 is off-peak, so the indicator starts set; noon clears it, ten at night
        # sets it again. Each change is spoken once, however many keys the time takes.
        w.type("type 12:00, a peak time", "12:00", [OFF_PEAK_CLEARED], absent=[OFF_PEAK_SET])
        w.step("Tab: the indicator is clear, so no tab stop; the duration", ["Tab"],
               ["Durée d'appel :"], anywhere=["00:00:00"], absent=["Heures creuses"])
        w.step("Shift+Tab back to the start time, its whole text selected", ["shift+Tab"],
               ["Heure d'appel :"], anywhere=["12:00"])
        w.type("type 22:00, an off-peak time", "22:00", [OFF_PEAK_SET], absent=[OFF_PEAK_CLEARED])
        w.step("Tab to the indicator, a tab stop while set", ["Tab"],
               ["Heures creuses", "sélectionné"], counted=False)
        w.step("Tab to the duration", ["Tab"], ["Durée d'appel :"], anywhere=["00:00:00"])
        w.type("type the duration 01:30", "01:30", absent=NOTICES)
        w.step("Tab to the compute button", ["Tab"], ["Calcul du coût"])
        w.step("press the button with Space", ["space"], [PRICE], absent=NOTICES)
        w.step("press it again: the same price, spoken again", ["space"], [PRICE],
               absent=NOTICES)
        w.step("copy the price from the button", ["ctrl+shift+c"], ["4,68 copié"])
        w.step("Shift+Tab back to the duration", ["shift+Tab"], ["Durée d'appel :"],
               anywhere=["01:30"])
        w.type("type the duration 1h30, no time", "1h30", absent=NOTICES)
        w.step("Tab to the compute button", ["Tab"], ["Calcul du coût"])
        w.step("press the button: the error box", ["space"],
               ["Tarvelle", "'1h30' n'est pas une heure correcte", "OK"],
               absent=["Coût de l'appel"])
        w.step("dismiss the box with Enter: back to the window", ["Return"],
               [atspi.CAPTION, "Calcul du coût"])
        for notice in NOTICES:
            times = w.notices_counted(notice)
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
