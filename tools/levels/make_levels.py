#!/usr/bin/env python3
"""Writes the shipped level pack: Resources/LevelPacks/packs_info.txt, the pack file and its five
levels, in the game's own level-file form (CR LF lines, "%f" numbers).

A level is described by its solid ground blocks, each spanning x0..x1 (world px) with its walking
surface at `top` and reaching down below the pits. Neighbouring blocks that touch become one ground
line (a step); the first block's left side and the last block's right side rise to the ceiling as
walls. Ground lines are not drawn in play, so every block is also painted with background pictures:
walkway tiles along its top, plating below, edge strips down its open sides, and the facility's
back wall behind everything.

Run from the repository root: python3 tools/levels/make_levels.py
"""
import os

PACK_DIR = "Resources/LevelPacks"
LEVEL_DIR = PACK_DIR + "/Intake"
ART = "Resources/Images/Levels/"
BOTTOM = 2200.0     # px: how far pit walls reach down
CEILING = -700.0    # px: how high the outer walls reach
TOP_W, TOP_H = 400.0, 120.0
FILL = 400.0
SIDE_W = 60.0
BACK_W = 2880.0  # px; the back wall repeats only sideways, one row covers the area's height
RIM = 20.0  # px of walkway that an edge strip leaves above it
PLAYER_HALF_HEIGHT = 150.0  # px, the player's body centre above its feet
GATE_HALF_HEIGHT = 175.0

LEVELS = [
    ("Arrival", dict(blocks=[(0, 2800, 950)], gate_x=2300)),
    ("Gap", dict(blocks=[(0, 1300, 950), (1650, 3600, 950)], gate_x=3100)),
    ("Stairwell", dict(blocks=[(0, 1200, 950), (1200, 1800, 800), (1800, 2400, 650), (2750, 4000, 650)],
                       gate_x=3500)),
    ("Catwalks", dict(blocks=[(0, 1000, 950), (1350, 1900, 800), (2250, 2800, 950), (3150, 4400, 800)],
                      gate_x=4000)),
    ("Ascent", dict(blocks=[(0, 1000, 950), (1000, 2000, 700), (2300, 3000, 550), (3300, 4000, 400),
                            (4450, 5600, 550)], gate_x=5200)),
]


def f(v):
    return "%f" % v


def top_of(blocks, x):
    for x0, x1, top in blocks:
        if x0 <= x <= x1:
            return top
    raise ValueError("no ground at x %s" % x)


def chains(blocks):
    """Ground lines: runs of touching blocks, as point lists."""
    runs, run = [], [blocks[0]]
    for block in blocks[1:]:
        if block[0] == run[-1][1]:
            run.append(block)
        else:
            runs.append(run)
            run = [block]
    runs.append(run)
    lines = []
    for i, run in enumerate(runs):
        start_y = CEILING if i == 0 else BOTTOM
        end_y = CEILING if i == len(runs) - 1 else BOTTOM
        points = [(run[0][0], start_y)]
        for x0, x1, top in run:
            points += [(x0, top), (x1, top)]
        points.append((run[-1][1], end_y))
        # Drop repeated points where two blocks of one run meet at the same height.
        clean = [points[0]]
        for p in points[1:]:
            if p != clean[-1]:
                clean.append(p)
        lines.append(clean)
    return lines


def tiles(start, end, size):
    """Tile origins covering start..end; the last tile is pulled back so it ends at `end`."""
    out, x = [], start
    while x + size < end:
        out.append(x)
        x += size
    out.append(max(start, end - size))
    return out


def strip(x, start, end):
    """Edge strips down one side of a block from start to end (px); a short run is one squeezed strip."""
    if end - start <= FILL:
        return [("wall_side.png", x, start, SIDE_W, end - start)]
    return [("wall_side.png", x, y, SIDE_W, FILL) for y in tiles(start, end, FILL)]


def backgrounds(blocks, area):
    ax, ay, aw, ah = area
    lines = [("backdrop.png", x, ay, BACK_W, ah) for x in tiles(ax, ax + aw, BACK_W)]
    view_bottom = ay + ah
    for x0, x1, top in blocks:
        for y in tiles(top + TOP_H, max(view_bottom, top + TOP_H + FILL), FILL):
            for x in tiles(x0, x1, FILL):
                lines.append(("ground_fill.png", x, y, min(FILL, x1 - x0), FILL))
        for x in tiles(x0, x1, TOP_W):
            lines.append(("ground_top.png", x, top, min(TOP_W, x1 - x0), TOP_H))
    # Edge strips on every open side: down to the view's bottom at a pit or the level's end, down to
    # the lower neighbour's walkway at a step.
    for i, (x0, x1, top) in enumerate(blocks):
        before = blocks[i - 1] if i > 0 and blocks[i - 1][1] == x0 else None
        after = blocks[i + 1] if i + 1 < len(blocks) and blocks[i + 1][0] == x1 else None
        if before is None:
            lines += strip(x0, top + RIM, view_bottom)
        elif before[2] > top:
            lines += strip(x0, top + RIM, before[2])
        if after is None:
            lines += strip(x1 - SIDE_W, top + RIM, view_bottom)
        elif after[2] > top:
            lines += strip(x1 - SIDE_W, top + RIM, after[2])
    return ["BG %s%s %s %s %s %s %s" % (ART, name, f(x), f(y), f(w), f(h), f(0.0)) for name, x, y, w, h in lines]


def level_text(layout):
    blocks = layout["blocks"]
    width = blocks[-1][1]
    start_x = 300.0
    # The camera area: the whole level with a margin, at least one view (2880 x 1620) in size.
    area = (-100.0, CEILING, max(width + 200.0, 2880.0), 1900.0)
    gate_x = layout["gate_x"]
    lines = [
        "PLY %s %s" % (f(start_x), f(top_of(blocks, start_x) - PLAYER_HALF_HEIGHT)),
        "CAM " + " ".join(f(v) for v in area),
        "FE " + f(1500.0),
        "G %s %s" % (f(gate_x), f(top_of(blocks, gate_x) - GATE_HALF_HEIGHT)),
        "",
    ]
    lines += backgrounds(blocks, area)
    lines.append("")
    for chain in chains(blocks):
        lines.append(" ".join(["SF"] + [f(c) for p in chain for c in p]))
    lines.append("")
    return "".join(line + "\r\n" for line in lines)


def write(path, text):
    with open(path, "w", newline="") as out:
        out.write(text)


def main():
    os.makedirs(LEVEL_DIR, exist_ok=True)
    pack = []
    for i, (name, layout) in enumerate(LEVELS):
        path = "%s/level_%d.txt" % (LEVEL_DIR, i + 1)
        write(path, level_text(layout))
        pack.append("%s %s %d\r\n" % (path, name, 1 if i == 0 else 0))
    write(PACK_DIR + "/intake.txt", "".join(pack))
    write(PACK_DIR + "/packs_info.txt", PACK_DIR + "/intake.txt Facility_Intake\r\n")


main()
