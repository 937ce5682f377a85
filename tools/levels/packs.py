"""The three shipped packs, level by level, in world px (y grows downwards; a block is
(x0, x1, top of its walkway)). make_levels.py turns them into level files.

Object fields: a lever's and an NPC's x is its centre, standing on the ground below it; a camera's
x, y is its head centre; boxes and circles give their top-left corner and size; a dialog gives its
trigger area; a light its centre, colour, reach and, for a blinking one, its on and off hold (s) and
fade step per update.
"""

WARM = (1.0, 0.78, 0.5)
CYAN = (0.35, 0.85, 1.0)
RED = (1.0, 0.22, 0.18)
GREEN = (0.4, 1.0, 0.5)
AMBER = (1.0, 0.6, 0.15)
VIOLET = (0.7, 0.45, 1.0)


def lamp(x, y, rgb, reach=700.0, hardness=1.0):
    return dict(x=x, y=y, rgb=rgb, reach=reach, hardness=hardness)


def blinker(x, y, rgb, reach, on, off, speed, first_on=True):
    return dict(x=x, y=y, rgb=rgb, reach=reach, hardness=1.5, on=on, off=off, speed=speed, first_on=first_on)


def card(x, y, w, h, title, text, delay=-1.0):
    return dict(x=x, y=y, w=w, h=h, title=title, text=text, delay=delay)


def plates(x0, x1, top, count, delay, kind="plate", height=60.0):
    """A bridge of cracked plates from x0 to x1 whose walking surface is at top."""
    w = (x1 - x0) / count
    return [dict(kind=kind, x=x0 + i * w, y=top, w=w, h=height, delay=delay) for i in range(count)]


INTAKE = dict(name="Facility Intake", folder="Intake", levels=[
    dict(name="Arrival",
         blocks=[(0, 1800, 950), (1800, 2600, 800), (2950, 4200, 800)], gate_x=3800,
         dialogs=[card(0, 500, 700, 450, "WELCOME", "A and D run, W jumps. Walk into the open gate at the far end "
                                                    "to leave. Click CLOSE to put a card away.")],
         npcs=[dict(x=900, type=0, invert=True)],
         lights=[lamp(500, 500, WARM, 900), lamp(2200, 450, WARM, 800), lamp(3800, 450, CYAN, 900)]),
    dict(name="Switchback",
         blocks=[(0, 1400, 950), (1750, 3000, 950), (3000, 3900, 800)], gate_x=2300,
         levers=[dict(x=3550)],
         dialogs=[card(1900, 500, 300, 450, "SHUT GATE", "A gate opens only when every lever is on. Find the lever "
                                                         "and press E while you stand at it.")],
         npcs=[dict(x=3250, type=1, invert=True)],
         lights=[lamp(600, 450, WARM, 800), lamp(2300, 420, GREEN, 800), lamp(3550, 450, AMBER, 700)]),
    dict(name="Watchtower",
         blocks=[(0, 1500, 950), (1500, 2300, 750), (2650, 4200, 750)], gate_x=3700,
         cameras=[dict(x=2100, y=330, sight=900)],
         dialogs=[card(700, 500, 300, 450, "CAMERAS", "Cameras shoot on sight. Aim with the mouse and click to shoot: "
                                                      "five hits bring one down. The gate opens when every camera "
                                                      "is down.")],
         npcs=[dict(x=400, type=2)],
         lights=[lamp(400, 450, WARM, 800), blinker(2100, 330, RED, 600, 0.6, 0.6, 25.0),
                 lamp(3700, 400, CYAN, 900)]),
    dict(name="Crates",
         blocks=[(0, 2000, 950), (2000, 4300, 520)], gate_x=3900,
         boxes=[dict(kind="crate", x=1000, y=750, w=200, h=200)],
         levers=[dict(x=2600)],
         dialogs=[card(400, 500, 300, 450, "CRATES", "That ledge is too high to jump. Push the crate against it "
                                                     "with A or D, then climb it with W.")],
         npcs=[dict(x=3300, type=3, invert=True)],
         lights=[lamp(600, 450, WARM, 800), lamp(1900, 300, AMBER, 800), lamp(3900, 100, CYAN, 900)]),
    dict(name="Checkpoint",
         blocks=[(0, 1200, 950), (1550, 2600, 950), (2600, 3400, 550), (3750, 5200, 550)], gate_x=4900,
         boxes=[dict(kind="crate", x=1800, y=750, w=200, h=200)],
         cameras=[dict(x=3500, y=130, sight=1000)],
         levers=[dict(x=4300)],
         npcs=[dict(x=600, type=2, invert=False), dict(x=3000, type=0, invert=True)],
         lights=[lamp(500, 450, WARM, 800), lamp(2100, 450, WARM, 800), blinker(3500, 130, RED, 700, 0.5, 0.5, 30.0),
                 lamp(4900, 0, GREEN, 900)]),
])

PACKS = [INTAKE]
