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
         blocks=[(0, 1800, 950), (1800, 2600, 800), (2950, 4200, 800), (4200, 5000, 650), (5400, 6400, 650),
                 (6400, 7400, 800)], gate_x=7000,
         dialogs=[card(0, 500, 700, 450, "WELCOME", "A and D run, W jumps. Walk into the open gate at the far end "
                                                    "to leave. Click CLOSE to put a card away.")],
         npcs=[dict(x=900, type=0, invert=True), dict(x=5900, type=1)],
         lights=[lamp(500, 500, WARM, 900), lamp(2200, 450, WARM, 800), lamp(3800, 450, WARM, 800),
                 lamp(5200, 300, AMBER, 700), lamp(7000, 450, CYAN, 900)]),
    dict(name="Switchback",
         blocks=[(0, 1400, 950), (1750, 3000, 950), (3000, 3900, 800), (3900, 4700, 650), (5050, 5800, 650)],
         gate_x=2300,
         levers=[dict(x=3550), dict(x=5500)],
         dialogs=[card(1900, 500, 300, 450, "SHUT GATE", "A gate opens only when every lever is on. Find the lever "
                                                         "and press E while you stand at it.")],
         npcs=[dict(x=3250, type=1, invert=True)],
         lights=[lamp(600, 450, WARM, 800), lamp(2300, 420, GREEN, 800), lamp(3550, 450, AMBER, 700),
                 lamp(5500, 300, AMBER, 700)]),
    dict(name="Watchtower",
         blocks=[(0, 1500, 950), (1500, 2300, 750), (2650, 4200, 750), (4550, 6000, 750)], gate_x=5600,
         cameras=[dict(x=2100, y=330, sight=900), dict(x=5000, y=250, sight=900)],
         dialogs=[card(700, 500, 300, 450, "CAMERAS", "Cameras shoot on sight. Aim with the mouse and click to shoot: "
                                                      "five hits bring one down. The gate opens when every camera "
                                                      "is down.")],
         npcs=[dict(x=400, type=2)],
         lights=[lamp(400, 450, WARM, 800), blinker(2100, 330, RED, 600, 0.6, 0.6, 25.0), lamp(3500, 400, WARM, 700),
                 blinker(5000, 250, RED, 600, 0.6, 0.6, 25.0, first_on=False), lamp(5600, 400, CYAN, 900)]),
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



def wing(levels, backdrop):
    """Every level of a pack in front of the pack's own far wall."""
    for level in levels:
        level["backdrop"] = backdrop
    return levels


def stones(x0, count, delay):
    """Cracked round stones bridging a pit, their tops level with a floor at y 950."""
    return [dict(kind="stone", x=x0 - 20.0 + 200.0 * i, y=950.0, w=240.0, h=240.0, delay=delay) for i in range(count)]


MAINTENANCE = dict(name="Maintenance Wing", folder="Maintenance", levels=wing([
    dict(name="Brittle",
         blocks=[(0, 1400, 950), (2500, 3400, 950), (3400, 4200, 800), (5000, 6200, 800)], gate_x=5800,
         boxes=plates(1400, 2500, 950, 3, 0.6) + plates(4200, 5000, 800, 2, 0.5),
         dialogs=[card(500, 500, 300, 450, "CRACKED PLATES", "Cracked plates give way soon after you touch them. "
                                                             "Cross them at a run and do not stop.")],
         npcs=[dict(x=3100, type=1, invert=True)],
         lights=[lamp(500, 450, WARM, 800), blinker(1950, 600, AMBER, 700, 0.4, 0.4, 30.0), lamp(3300, 450, WARM, 700),
                 blinker(4600, 450, AMBER, 700, 0.4, 0.4, 30.0, first_on=False), lamp(5800, 450, CYAN, 900)]),
    dict(name="Spools",
         blocks=[(0, 1300, 950), (2300, 3200, 950), (3200, 4600, 530), (4950, 6200, 530)], gate_x=5800,
         circles=stones(1300, 5, 0.8) + [dict(kind="drum", x=2850, y=710, w=240, h=240)],
         cameras=[dict(x=5300, y=100, sight=800)],
         dialogs=[card(900, 500, 300, 450, "STONES", "Cracked stones crumble too. Keep moving!", delay=4.0)],
         npcs=[dict(x=3700, type=3)],
         lights=[lamp(600, 450, WARM, 800), blinker(1800, 700, GREEN, 700, 0.8, 0.8, 20.0),
                 lamp(2950, 500, AMBER, 700), lamp(4200, 100, CYAN, 700), blinker(5300, 100, RED, 600, 0.5, 0.5, 30.0),
                 lamp(5800, 100, CYAN, 900)]),
    dict(name="Countdown",
         blocks=[(0, 1400, 950), (1750, 2800, 950), (2800, 3600, 800), (3950, 4800, 800)], gate_x=4400,
         levers=[dict(x=700, delay=7.0)],
         dialogs=[card(450, 500, 300, 450, "SPRING LEVER", "This lever springs back after seven seconds. Pull it "
                                                           "with E, then run for the gate.")],
         npcs=[dict(x=250, type=0)],
         lights=[lamp(700, 500, AMBER, 800), blinker(2300, 450, RED, 700, 0.3, 0.3, 40.0),
                 blinker(3800, 450, RED, 700, 0.3, 0.3, 40.0, first_on=False), lamp(4400, 450, GREEN, 900)]),
    dict(name="Pumps",
         blocks=[(0, 2200, 950), (2200, 3400, 530), (3900, 5000, 530)], gate_x=4600,
         circles=[dict(kind="spool", x=1100, y=750, w=200, h=200)],
         boxes=plates(3400, 3900, 530, 2, 0.5),
         cameras=[dict(x=2900, y=150, sight=900)],
         npcs=[dict(x=500, type=1)],
         lights=[lamp(500, 450, WARM, 800), lamp(2000, 600, CYAN, 700), blinker(2900, 150, RED, 600, 0.5, 0.5, 30.0),
                 lamp(4600, 100, GREEN, 900)]),
    dict(name="Nightshift",
         blocks=[(0, 1500, 950), (1500, 2600, 800), (3100, 4300, 800), (4300, 5600, 650)], gate_x=3600,
         boxes=plates(2600, 3100, 800, 2, 0.6),
         cameras=[dict(x=2000, y=350, sight=800), dict(x=4000, y=250, sight=900)],
         levers=[dict(x=5300, delay=5.0)],
         npcs=[dict(x=700, type=2, invert=True)],
         lights=[blinker(500, 500, WARM, 700, 2.0, 1.0, 10.0), blinker(2000, 350, RED, 600, 0.5, 0.5, 30.0),
                 blinker(4000, 250, RED, 600, 0.5, 0.5, 30.0, first_on=False), lamp(3600, 450, VIOLET, 800),
                 blinker(5300, 350, AMBER, 600, 1.0, 0.5, 20.0)]),
], "backdrop_maintenance.png"))

CORE = dict(name="Security Core", folder="Core", levels=wing([
    dict(name="Crossfire",
         blocks=[(0, 1200, 950), (1550, 3300, 950), (3650, 5000, 950)], gate_x=4600,
         cameras=[dict(x=2000, y=450, sight=1000), dict(x=2900, y=450, sight=1000)],
         dialogs=[card(1600, 500, 300, 450, "CROSSFIRE", "Two cameras cover this floor. Take them down one at a "
                                                         "time and watch your health.", delay=5.0)],
         npcs=[dict(x=4000, type=2, invert=True)],
         lights=[lamp(500, 450, WARM, 800), blinker(2000, 450, RED, 600, 0.5, 0.5, 30.0),
                 blinker(2900, 450, RED, 600, 0.5, 0.5, 30.0, first_on=False), lamp(4600, 450, GREEN, 900)]),
    dict(name="Shaft",
         blocks=[(0, 1800, 950), (1800, 2600, 520), (3200, 4600, 400)], gate_x=4300,
         boxes=[dict(kind="crate", x=1000, y=750, w=200, h=200)] + plates(2600, 3200, 520, 3, 0.5),
         cameras=[dict(x=3900, y=0, sight=900)],
         npcs=[dict(x=2200, type=3)],
         lights=[lamp(600, 450, WARM, 800), lamp(2200, 200, CYAN, 700), blinker(2900, 250, AMBER, 600, 0.4, 0.4, 30.0),
                 blinker(3900, 0, RED, 600, 0.5, 0.5, 30.0), lamp(4300, 0, GREEN, 800)]),
    dict(name="Relay",
         blocks=[(0, 1300, 950), (1650, 2900, 950), (2900, 3700, 750), (4050, 5400, 750)], gate_x=5000,
         levers=[dict(x=600), dict(x=2200, delay=7.0)],
         cameras=[dict(x=3300, y=300, sight=900)],
         dialogs=[card(1700, 500, 300, 450, "TWO LEVERS", "Every lever must be on at the same time. Clear the way, "
                                                          "then pull the spring lever last.")],
         npcs=[dict(x=4500, type=0, invert=True)],
         lights=[lamp(600, 500, AMBER, 700), lamp(2200, 500, AMBER, 700), blinker(3300, 300, RED, 600, 0.5, 0.5, 30.0),
                 lamp(5000, 450, GREEN, 900)]),
    dict(name="Collapse",
         blocks=[(0, 1200, 950), (3400, 4800, 950)], gate_x=4400,
         boxes=plates(1200, 2000, 950, 2, 0.7) + plates(2600, 3400, 950, 2, 0.7),
         circles=stones(2000, 3, 0.7),
         cameras=[dict(x=2300, y=300, sight=900)],
         npcs=[dict(x=4000, type=1, invert=True)],
         lights=[lamp(500, 450, WARM, 800), blinker(1600, 650, AMBER, 600, 0.3, 0.3, 40.0),
                 blinker(2300, 300, RED, 700, 0.5, 0.5, 30.0), blinker(3000, 650, AMBER, 600, 0.3, 0.3, 40.0,
                                                                      first_on=False),
                 lamp(4400, 450, CYAN, 900)]),
    dict(name="Core",
         blocks=[(0, 1700, 950), (1700, 2600, 530), (3100, 4200, 530), (4200, 5200, 750), (5500, 6600, 750)],
         gate_x=6200,
         boxes=[dict(kind="crate", x=900, y=750, w=200, h=200)] + plates(2600, 3100, 530, 2, 0.6),
         circles=[dict(kind="drum", x=6350, y=510, w=240, h=240)],
         cameras=[dict(x=2200, y=100, sight=800), dict(x=3700, y=100, sight=900), dict(x=5000, y=350, sight=900)],
         levers=[dict(x=3900), dict(x=4500, delay=5.0)],
         dialogs=[card(200, 500, 400, 450, "THE CORE", "Three cameras, two levers, one gate. The second lever "
                                                       "springs back: pull it last.")],
         npcs=[dict(x=1200, type=2), dict(x=5900, type=3, invert=True)],
         lights=[lamp(500, 450, WARM, 800), blinker(2200, 100, RED, 600, 0.5, 0.5, 30.0),
                 blinker(3700, 100, RED, 600, 0.5, 0.5, 30.0, first_on=False), lamp(3900, 350, AMBER, 700),
                 blinker(5000, 350, RED, 600, 0.5, 0.5, 30.0), lamp(6200, 450, VIOLET, 900)]),
], "backdrop_core.png"))

PACKS = [INTAKE, MAINTENANCE, CORE]
