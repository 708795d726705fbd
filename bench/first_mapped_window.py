#!/usr/bin/python3
"""Times programs from their exec to the first map of a top-level window on the X display, which
is when a user first sees something: each run a whole process, ended once its window is mapped.
Programs take turns, each round starting one program later, after one unrecorded run of each to
fill the file caches; prints as JSON the median and the fastest time of each, keyed by file name.
Usage: first_mapped_window.py RUNS PROGRAM..."""
import json
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display

DEADLINE_SECONDS = 30


def time_to_first_map(dpy, program):
    while dpy.pending_events():
        dpy.next_event()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while True:
            remaining = start + DEADLINE_SECONDS - time.monotonic()
            if remaining <= 0:
                sys.exit(f"first_mapped_window: {program} mapped no window")
            if not dpy.pending_events():
                select.select([dpy.fileno()], [], [], remaining)
                if not dpy.pending_events():
                    continue
            event = dpy.next_event()
            if event.type == X.MapNotify:
                return (time.monotonic() - start) * 1000
    finally:
        process.kill()
        process.wait()


def main(runs, programs):
    dpy = display.Display()
    dpy.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    for program in programs:
        time_to_first_map(dpy, program)
    samples = {program: [] for program in programs}
    for round_ in range(runs):
        for turn in range(len(programs)):
            program = programs[(round_ + turn) % len(programs)]
            samples[program].append(time_to_first_map(dpy, program))
    report = {"runs": runs}
    for program, times in samples.items():
        report[os.path.basename(program)] = {"map_ms": round(statistics.median(times), 3),
                                             "map_ms_min": round(min(times), 3)}
    print(json.dumps(report, indent=2))


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2:])
