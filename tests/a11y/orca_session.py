"""A private desktop session for the screen reader Orca on the X display of the caller, which runs
inside dbus-run-session beside its own AT-SPI bus (with_atspi_bus.sh): a window manager, since
without one no window is ever activated and Orca says nothing; speech-dispatcher with espeak-ng
speaking into an ALSA null device; Orca itself, in French, writing every utterance to its debug
file. Home, runtime and configuration folders are the session's own, so nothing of the caller's
desktop takes part and nothing of the session stays behind."""
import fcntl
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import display

import tarvelle_atspi as atspi

HERE = os.path.dirname(os.path.abspath(__file__))
LOCALE = "fr_FR.UTF-8"
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?(?:\{.*\})?$")
# Orca's debug file also logs every event that Orca takes into its queue, in the same words in
# Orca 43 and 48, and the end of each one's handling, which Orca 43 ("PROCESS OBJECT EVENT") and
# Orca 48 ("FINISHED PRIORITY-n OBJECT EVENT") word otherwise; Orca 43 drops some events unhandled
# in a flood of them ("Pruning").
QUEUED_LINE = re.compile(r" - EVENT MANAGER: Queueing ")
HANDLED_LINE = re.compile(r"^\^{5} (?:PROCESS|FINISHED PRIORITY-\d+) OBJECT EVENT"
                          r"| - EVENT MANAGER: Pruning ")
# Orca refuses to start while another process named orca of the same user runs, even in another
# session (it asks pgrep); a run elsewhere on the machine is waited for this long.
OTHER_ORCA_SECONDS = 240
# Orca's first start on a cold machine loads GTK and its Python modules.
START_SECONDS = 60
SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
LogDir "{log_dir}"
"""
# A null sound device: an ALSA ctl entry naming a card that is not there makes Orca block on
# its first utterance, so there is none.
ASOUNDRC = "pcm.!default { type null }\n"


def _french_locale(work, env):
    """Orca speaks French only where the C library has the French locale; where it is not
    generated, it is built into the session's own LOCPATH."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True, check=True).stdout
    if re.search(r"^fr_FR\.utf-?8$", listed, re.IGNORECASE | re.MULTILINE):
        return
    locales = os.path.join(work, "locale")
    os.makedirs(locales)
    built = subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8",
                            os.path.join(locales, LOCALE)], capture_output=True, text=True)
    # localedef warns with status 1 on some locales and still writes them; the folder decides.
    if not os.path.isdir(os.path.join(locales, LOCALE)):
        raise atspi.Failure(f"localedef could not build {LOCALE}: {built.stderr.strip()} "
                            "(is the Debian package locales installed?)")
    env["LOCPATH"] = locales


def _session_environment(work):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "XDG_"))}
    folders = {"HOME": "home", "XDG_RUNTIME_DIR": "run", "XDG_CONFIG_HOME": "home/.config",
               "XDG_DATA_HOME": "home/.local/share", "XDG_CACHE_HOME": "home/.cache"}
    for variable, folder in folders.items():
        env[variable] = os.path.join(work, folder)
        os.makedirs(env[variable], mode=0o700, exist_ok=True)
    # GTK's settings in memory: no dconf service is started on the session bus.
    env.update(LANG=LOCALE, LANGUAGE="fr", GSETTINGS_BACKEND="memory")
    with open(os.path.join(env["HOME"], ".asoundrc"), "w", encoding="utf-8") as asoundrc:
        asoundrc.write(ASOUNDRC)
    _french_locale(work, env)
    return env


def _other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True).stdout.split()
    return [pid for pid in found if int(pid) != os.getpid()]


class SpokenLog:
    """What Orca has spoken so far, and how many events it has queued and handled, read from its
    debug file as it grows."""

    def __init__(self, path):
        self.path = path
        self.spoken = []
        self.queued = 0
        self.handled = 0
        self._read_to = 0
        self._pending = ""

    def read(self):
        if not os.path.exists(self.path):
            return self.spoken
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self._read_to)
            chunk = log.read()
            self._read_to = log.tell()
        lines = (self._pending + chunk).split("\n")
        self._pending = lines.pop()
        for line in lines:
            match = SPEECH_LINE.search(line)
            if match:
                self.spoken.append(match.group(1))
            elif QUEUED_LINE.search(line):
                self.queued += 1
            elif HANDLED_LINE.search(line):
                self.handled += 1
        return self.spoken

    def caught_up(self):
        """Whether Orca has handled every event it has received."""
        self.read()
        return self.handled >= self.queued

    def mark(self):
        """The place after the last utterance so far: since(mark) gives the ones after it."""
        return len(self.read())

    def since(self, mark):
        return self.read()[mark:]


class OrcaSession:
    def __init__(self, work):
        self.work = work
        self.env = _session_environment(work)
        self.log = None
        self._processes = []
        self._lock = None

    def _start(self, name, command, **kwargs):
        output = open(os.path.join(self.work, f"{name}.log"), "w", encoding="utf-8")
        process = subprocess.Popen(command, env=kwargs.pop("env", self.env), stdout=output,
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append((name, process))
        return process

    def output_of(self, name):
        with open(os.path.join(self.work, f"{name}.log"), encoding="utf-8",
                  errors="replace") as output:
            return output.read()

    def _window_manager(self):
        self._start("openbox", ["openbox", "--sm-disable"])
        dpy = display.Display()
        check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
        atspi.wait_for("openbox to manage the display",
                       lambda: dpy.screen().root.get_full_property(check, 0) is not None)
        dpy.close()

    def _speech_dispatcher(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write(SPEECHD_CONF.format(log_dir=self.work))
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf",
                    os.path.join(config, "modules"))
        process = self._start("speech-dispatcher",
                              ["speech-dispatcher", "--run-single", "--timeout", "0",
                               "--config-dir", config, "--pid-file",
                               os.path.join(self.work, "speechd.pid")])
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")

        def listening():
            if process.poll() is not None:
                raise atspi.Failure("speech-dispatcher ended: "
                                    + self.output_of("speech-dispatcher"))
            return os.path.exists(socket)

        atspi.wait_for("speech-dispatcher to listen", listening)

    def _orca(self):
        """Starts Orca and waits until it says that it runs. Orca checks for another Orca of the
        same user only once it has started, and then ends: when one started meanwhile, elsewhere,
        this waits for it to end and starts Orca again."""
        deadline = time.monotonic() + OTHER_ORCA_SECONDS
        # Runs of this test, from any build tree, take turns by a lock of the user's: two that
        # start together would each find the other's Orca and both end.
        self._lock = open(os.path.join(tempfile.gettempdir(), f"tarvelle-orca-{os.getuid()}.lock"),
                          "w", encoding="utf-8")
        atspi.wait_for("another run of this test to end", self._take_lock, OTHER_ORCA_SECONDS)
        for attempt in itertools.count():
            remaining = max(deadline - time.monotonic(), 1)
            atspi.wait_for("no other Orca of this user to run", lambda: not _other_orcas(),
                           remaining)
            self.log = SpokenLog(os.path.join(self.work, f"orca-debug-{attempt}.out"))
            process = self._start("orca", [sys.executable, "-B",
                                           os.path.join(HERE, "orca_line_buffered.py"),
                                           self.log.path])

            def spoken_or_ended():
                return self.log.read() or process.poll() is not None

            atspi.wait_for("Orca's start-up message", spoken_or_ended, START_SECONDS)
            if self.log.read():
                return
            # Refused for another Orca, it ends with status 1 and no traceback.
            refused = process.returncode == 1 and "Traceback" not in self.output_of("orca")
            if not refused or time.monotonic() > deadline:
                raise atspi.Failure(f"Orca ended with status {process.returncode}: "
                                    + self.output_of("orca"))

    def _take_lock(self):
        try:
            fcntl.flock(self._lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            return False
        return True

    def start(self):
        """Starts the window manager, the speech server and Orca, and returns once Orca has
        said that it runs."""
        self._window_manager()
        self._speech_dispatcher()
        self._orca()

    def program_environment(self):
        """The calculator's environment: the session's, with Qt's accessibility bridge on."""
        env = dict(self.env)
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        return env

    def wait_until_caught_up(self, what):
        """Waits until Orca has handled every event it has received, as a user who listens
        waits for Orca. Orca 48 handles a focus change before the caret moves received ahead of
        it; a caret move of an edit that the focus left, handled late once the focus is back
        there, takes the place of that edit's announcement."""
        atspi.wait_for(f"Orca to handle every event it has received, before {what}",
                       self.log.caught_up)

    def wait_for_speech(self, what, condition, mark, seconds=atspi.DEADLINE_SECONDS):
        """Waits until condition(utterances since mark) is true and returns those utterances;
        a failure lists what Orca did say."""
        try:
            atspi.wait_for(what, lambda: condition(self.log.since(mark)), seconds)
        except atspi.Failure as failure:
            raise atspi.Failure(f"{failure}; Orca said {self.log.since(mark)}") from None
        return self.log.since(mark)

    def stop(self):
        for _, process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self._lock is not None:
            self._lock.close()
