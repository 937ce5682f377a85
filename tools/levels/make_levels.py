#!/usr/bin/env python3
"""Writes the shipped level packs: Resources/LevelPacks/packs_info.txt, one pack file per pack and
its five levels, in the game's own level-file form (CR LF lines, "%f" numbers, the editor's line
order).

A level is described by its solid ground blocks, each spanning x0..x1 (world px) with its walking
surface at `top` and reaching down below the pits. Neighbouring blocks that touch become one ground
line (a step); the first block's left side and the last block's right side rise to the ceiling as
walls. Ground lines are not drawn in play, so every block is also painted with background pictures:
walkway tiles along its top, plating below, edge strips down its open sides, and the facility's
back wall behind everything. On top of that each level places its objects: crates, cracked plates,
drums, security cameras (hung from a girder), levers, dialog cards, NPCs and lights (each light
that is not a camera's hangs in a lamp on a rod from the ceiling).

A lintel is a solid block hanging from the ceiling down to `bottom` over x0..x1. Cameras hang in
bays between two lintels: a long shot at a camera ends on a lintel, so bringing one down means
coming in under its bay, where it sees the player.

Run from the repository root:
    python3 tools/levels/make_levels.py          writes the packs
    python3 tools/levels/make_levels.py --check  writes nothing; fails when a committed file differs
"""
import os
import sys

from packs import PACKS

PACK_DIR = "Resources/LevelPacks"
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
LEVER_W, LEVER_H = 90.0, 150.0
NPC_W, NPC_H = 200.0, 300.0
HOLDER_REACH = 119.0  # px from a camera's head centre up to the top of its holder
BEAM_W, BEAM_H = 400.0, 40.0
FALL_EDGE = 1500.0
LAMP_W, LAMP_H = 120.0, 100.0
LAMP_BULB = (60.0, 70.0)  # px of the lamp picture where the light sits
ROD_W = 14.0


def f(v):
    return "%f" % v


def text_word(text):
    return text.replace(" ", "&")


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


def ground_pictures(blocks, area, backdrop):
    ax, ay, aw, ah = area
    lines = [(backdrop, x, ay, BACK_W, ah) for x in tiles(ax, ax + aw, BACK_W)]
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
    return lines


def camera_pictures(cameras):
    """Each camera hangs from a short girder held up by a rod from the ceiling."""
    lines = []
    for cam in cameras:
        x, y = cam["x"], cam["y"]
        beam_y = y - HOLDER_REACH - BEAM_H + 4.0
        lines.append(("wall_side.png", x - SIDE_W * 0.5 - 120.0, CEILING, SIDE_W, beam_y - CEILING))
        lines.append(("beam.png", x - BEAM_W * 0.5, beam_y, BEAM_W, BEAM_H))
    return lines


def lintel_pictures(lintels):
    """A lintel is plating with edge strips down both sides and a girder along its bottom."""
    lines = []
    for x0, x1, bottom in lintels:
        for y in tiles(CEILING, bottom, FILL):
            for x in tiles(x0, x1, FILL):
                lines.append(("ground_fill.png", x, y, min(FILL, x1 - x0), min(FILL, bottom - CEILING)))
        lines += strip(x0, CEILING, bottom)
        lines += strip(x1 - SIDE_W, CEILING, bottom)
        for x in tiles(x0, x1, BEAM_W):
            lines.append(("beam.png", x, bottom - BEAM_H, min(BEAM_W, x1 - x0), BEAM_H))
    return lines


def lintel_lines(lintels):
    """Open at the top, where nothing reaches: the outer walls end at the same ceiling."""
    return [[(x0, CEILING), (x0, bottom), (x1, bottom), (x1, CEILING)] for x0, x1, bottom in lintels]


def lamp_pictures(lights):
    """A lamp with its rod for every light but those that are a camera's own."""
    lines = []
    for light in lights:
        if "camera" in light:
            continue
        x, y = light["x"] - LAMP_BULB[0], light["y"] - LAMP_BULB[1]
        lines.append(("wall_side.png", light["x"] - ROD_W * 0.5, CEILING, ROD_W, y - CEILING + 2.0))
        lines.append(("lamp.png", x, y, LAMP_W, LAMP_H))
    return lines


def bg_line(picture):
    name, x, y, w, h = picture
    return "BG %s%s %s %s %s %s %s" % (ART, name, f(x), f(y), f(w), f(h), f(0.0))


def prop_line(tag, prop):
    """A box or circle: kind picks the picture and the physics of the piece."""
    kinds = {
        # picture, dynamic, density, friction, fixed rotation
        "crate": ("crate.png", True, 0.5, 0.5, True),
        "plate": ("plate_cracked.png", False, 1.0, 0.5, True),
        "drum": ("drum.png", False, 1.0, 0.6, True),
        "spool": ("spool.png", True, 0.4, 0.6, True),
        "stone": ("stone_cracked.png", False, 1.0, 0.6, True),
    }
    picture, dynamic, density, friction, fixed = kinds[prop["kind"]]
    delay = prop.get("delay", -1.0)
    words = [tag, ART + picture, "1" if dynamic else "0", f(prop["x"]), f(prop["y"]), f(prop["w"]), f(prop["h"]),
             f(0.0), f(density), f(friction), "1" if fixed else "0", f(delay)]
    return " ".join(words)


def level_text(level):
    blocks = level["blocks"]
    width = blocks[-1][1]
    start_x = level.get("start_x", 300.0)
    # The camera area: the whole level with a margin, at least one view (2880 x 1620) in size.
    area = (-100.0, CEILING, max(width + 200.0, 2880.0), 1900.0)
    gate_x = level["gate_x"]
    gate_top = level.get("gate_top", top_of(blocks, gate_x))
    lines = [
        "PLY %s %s" % (f(start_x), f(top_of(blocks, start_x) - PLAYER_HALF_HEIGHT)),
        "CAM " + " ".join(f(v) for v in area),
        "FE " + f(FALL_EDGE),
        "G %s %s" % (f(gate_x), f(gate_top - GATE_HALF_HEIGHT)),
        "",
    ]

    def section(items):
        if items:
            lines.extend(items)
            lines.append("")

    cameras = level.get("cameras", [])
    section(["E %s %s %s %s %s" % (f(c["x"]), f(c["y"]), f(0.0), f(0.0), f(c["sight"])) for c in cameras])
    section(["LE %s %s %s %s" % (f(lv["x"] - LEVER_W * 0.5), f(top_of(blocks, lv["x"]) - LEVER_H), f(0.0),
                                  f(lv.get("delay", -1.0))) for lv in level.get("levers", [])])
    section(["D %s %s %s %s %d %d %s %s %s" % (f(d["x"]), f(d["y"]), f(d["w"]), f(d["h"]), d.get("title_size", 16),
                                               d.get("text_size", 10), text_word(d["title"]), text_word(d["text"]),
                                               f(d.get("delay", -1.0))) for d in level.get("dialogs", [])])
    section(["N %s %s %d %d" % (f(n["x"] - NPC_W * 0.5), f(top_of(blocks, n["x"]) - NPC_H), n["type"],
                                1 if n.get("invert") else 0) for n in level.get("npcs", [])])
    lintels = level.get("lintels", [])
    # A camera's light sits on its head.
    lights = [dict(l, x=cameras[l["camera"]]["x"], y=cameras[l["camera"]]["y"]) if "camera" in l else l
              for l in level.get("lights", [])]
    pictures = (ground_pictures(blocks, area, level.get("backdrop", "backdrop.png")) + lintel_pictures(lintels) +
                camera_pictures(cameras) + lamp_pictures(lights))
    section([bg_line(p) for p in pictures])
    section([" ".join(["SF"] + [f(c) for p in chain for c in p]) for chain in chains(blocks) + lintel_lines(lintels)])
    section([prop_line("B", b) for b in level.get("boxes", [])])
    section([prop_line("C", c) for c in level.get("circles", [])])
    section(["L %s %s %s %s %s %s %s %s %s %s %s" % (
        f(l["x"]), f(l["y"]), f(l["rgb"][0]), f(l["rgb"][1]), f(l["rgb"][2]), f(l["reach"]), f(l.get("hardness", 1.0)),
        f(l.get("on", -1.0)), f(l.get("off", 0.0)), f(l.get("speed", 0.0)), "1" if l.get("first_on", True) else "0")
        for l in lights])
    return "".join(line + "\r\n" for line in lines)


def outputs():
    """Every file the packs consist of, path to text."""
    files = {}
    pack_list = []
    for pack in PACKS:
        folder = "%s/%s" % (PACK_DIR, pack["folder"])
        pack_path = "%s/%s.txt" % (PACK_DIR, pack["folder"].lower())
        entries = []
        for i, level in enumerate(pack["levels"]):
            path = "%s/level_%d.txt" % (folder, i + 1)
            files[path] = level_text(level)
            entries.append("%s %s %d\r\n" % (path, level["name"], 1 if i == 0 else 0))
        files[pack_path] = "".join(entries)
        pack_list.append("%s %s\r\n" % (pack_path, pack["name"].replace(" ", "_")))
    files[PACK_DIR + "/packs_info.txt"] = "".join(pack_list)
    return files


def main(argv):
    files = outputs()
    if "--check" in argv:
        stale = []
        for path, text in sorted(files.items()):
            try:
                with open(path, newline="") as f_in:
                    same = f_in.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(path)
        for path in stale:
            print("differs from tools/levels/make_levels.py: " + path)
        return 1 if stale else 0
    for path, text in sorted(files.items()):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="") as out:
            out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
