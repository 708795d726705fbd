#!/usr/bin/python3
"""Runs the installed Orca with its debug file written line by line: Orca never flushes that
file, so a reader waiting on it would miss the last lines of every step.
Usage: orca_line_buffered.py DEBUG_FILE [ORCA_ARG...]"""
import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"


def main():
    debug_file = sys.argv[1]
    plain_open = builtins.open

    def open_line_buffered(file, mode="r", *args, **kwargs):
        if file == debug_file and "w" in mode:
            return plain_open(file, mode, 1, encoding="utf-8")
        return plain_open(file, mode, *args, **kwargs)

    builtins.open = open_line_buffered
    sys.argv = [ORCA, f"--debug-file={debug_file}", *sys.argv[2:]]
    runpy.run_path(ORCA, run_name="__main__")


if __name__ == "__main__":
    main()
