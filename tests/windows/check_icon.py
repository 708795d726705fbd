#!/usr/bin/env python3
"""The executable's icon reads as the clock at the sizes of the title bar, Explorer and the Start
menu: in the .ico's 16- and 32-pixel images, a black hour hand and a red minute hand on the white
face, each starting at the face's centre and reaching well out from it. A reduction that keeps
one pixel in four leaves a white face with a red dot and stray black points, and fails.
Usage: check_icon.py TARVELLE.ico"""
import math
import re
import subprocess
import sys

SIZES = (16, 32)
# Pixels within this share of the face's radius (its rim included) from its centre start a hand;
# each hand reaches at least its share: the hour hand is drawn some 0.45 of that radius long, the
# minute hand 0.65.
PIVOT = 0.3
REACH = {"black": 0.4, "red": 0.55}
PIXEL = re.compile(r"^(\d+),(\d+): \((\d+),(\d+),(\d+)(?:,(\d+))?\)")


def frames(ico):
    """The index of each image of the .ico by its size."""
    out = subprocess.run(["identify", "-format", "%p %w %h\n", ico], check=True,
                         capture_output=True, text=True).stdout
    return {(int(w), int(h)): int(p) for p, w, h in (line.split() for line in out.splitlines())}


def colour(r, g, b, a):
    if a < 128:
        return "none"
    if min(r, g, b) > 200:
        return "white"
    if max(r, g, b) < 80:
        return "black"
    if r > 200 and max(g, b) < 80:
        return "red"
    if b > 200 and max(r, g) < 80:
        return "blue"
    return "other"


def pixels(ico, index, size):
    out = subprocess.run(["convert", f"{ico}[{index}]", "-depth", "8", "-alpha", "on", "txt:-"],
                         check=True, capture_output=True, text=True).stdout
    grid = [[None] * size for _ in range(size)]
    for line in out.splitlines():
        if m := PIXEL.match(line):
            x, y, r, g, b = (int(v) for v in m.groups()[:5])
            grid[y][x] = colour(r, g, b, int(m.group(6) or 255))
    return grid


def component(grid, start, kinds, diagonal):
    """The pixels of the given colours connected to start."""
    size = len(grid)
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for dx, dy in steps:
            n = (x + dx, y + dy)
            if 0 <= n[0] < size and 0 <= n[1] < size and n not in seen and \
                    grid[n[1]][n[0]] in kinds:
                seen.add(n)
                todo.append(n)
    return seen


def problems(grid):
    size = len(grid)
    ink = ("white", "black", "red")
    middle = min(((x, y) for y in range(size) for x in range(size) if grid[y][x] == "white"),
                 key=lambda p: math.hypot(p[0] + 0.5 - size / 2, p[1] + 0.5 - size / 2),
                 default=None)
    if middle is None:
        return ["no white face"]
    face = component(grid, middle, ink, diagonal=False)
    cx = sum(x + 0.5 for x, _ in face) / len(face)
    cy = sum(y + 0.5 for _, y in face) / len(face)
    radius = math.sqrt(len(face) / math.pi)
    # The rim: black pixels that touch what lies around the face.
    rim = set()
    for x, y in face:
        if grid[y][x] == "black" and any(
                not (0 <= x + dx < size and 0 <= y + dy < size) or
                (x + dx, y + dy) not in face for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            rim |= component(grid, (x, y), ("black",), diagonal=False)
    found = []
    for hand in ("black", "red"):
        reach = 0.0
        for start in (p for p in face - rim if grid[p[1]][p[0]] == hand):
            if math.hypot(start[0] + 0.5 - cx, start[1] + 0.5 - cy) > PIVOT * radius:
                continue
            for x, y in component(grid, start, (hand,), diagonal=True) - rim:
                reach = max(reach, math.hypot(x + 0.5 - cx, y + 0.5 - cy))
        if reach < REACH[hand] * radius:
            found.append(f"no {hand} hand from the centre: it reaches {reach:.1f} px of a "
                         f"{radius:.1f}-px face")
    return found


def main(ico):
    index = frames(ico)
    failed = False
    for size in SIZES:
        if (size, size) not in index:
            print(f"{ico}: no {size}x{size} image (has {sorted(index)})")
            failed = True
            continue
        grid = pixels(ico, index[(size, size)], size)
        found = problems(grid)
        for problem in found:
            print(f"{ico}, {size}x{size}: {problem}")
        if found:
            print("\n".join("".join({"white": "w", "black": "k", "red": "r", "blue": "b",
                                     "none": "."}.get(c, "?") for c in row) for row in grid))
            failed = True
        else:
            print(f"{size}x{size}: the clock's two hands read")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
