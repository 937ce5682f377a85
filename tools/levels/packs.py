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


# A camera's bay: the camera hangs BAY_HEAD px above the floor between two lintels whose bottoms
# leave BAY_DOOR px of headroom (the player is 300 px tall), BAY_HALF px either side of it. A shot
# from outside reaches the head only from where the camera already sees the player, which its
# sight of BAY_SIGHT px covers.
BAY_HEAD, BAY_DOOR, BAY_HALF, LINTEL_W, BAY_SIGHT = 800.0, 400.0, 450.0, 120.0, 1800.0


def bay(x, top):
    """A camera at x over a floor at top, and the two lintels of its bay."""
    camera = dict(x=x, y=top - BAY_HEAD, sight=BAY_SIGHT)
    lintels = [(x - BAY_HALF - LINTEL_W, x - BAY_HALF, top - BAY_DOOR), (x + BAY_HALF, x + BAY_HALF + LINTEL_W, top - BAY_DOOR)]
    return camera, lintels


def bays(*spots):
    """The cameras and lintels of several bays; bays that meet share their lintel."""
    cameras, lintels = [], []
    for x, top in spots:
        camera, pair = bay(x, top)
        cameras.append(camera)
        lintels += [l for l in pair if l not in lintels]
    return dict(cameras=cameras, lintels=lintels)


def camera_light(camera, rgb, reach, on, off, speed, first_on=True):
    """A blinking light on the head of the level's camera number `camera`."""
    light = blinker(None, None, rgb, reach, on, off, speed, first_on)
    light["camera"] = camera
    return light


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
         dialogs=[card(1900, 500, 300, 450, "SHUT GATE", "A gate opens only when every lever is on, and this "
                                                         "one has two further on. Press E at each lever.")],
         npcs=[dict(x=3250, type=1, invert=True)],
         lights=[lamp(600, 450, WARM, 800), lamp(2300, 420, GREEN, 800), lamp(3550, 450, AMBER, 700),
                 lamp(5500, 300, AMBER, 700)]),
    dict(name="Watchtower",
         blocks=[(0, 1500, 950), (1500, 3700, 750), (4050, 5900, 750), (6250, 7400, 750)], gate_x=6800,
         **bays((2850, 750), (5000, 750)),
         dialogs=[card(600, 500, 300, 450, "CAMERAS", "Two cameras watch this hall, each from its bay. Aim with the "
                                                      "mouse and click to shoot: five hits bring one down. The gate "
                                                      "opens when both are down.")],
         npcs=[dict(x=1000, type=2)],
         lights=[lamp(400, 450, WARM, 800), camera_light(0, RED, 600, 0.6, 0.6, 25.0), lamp(3875, 400, WARM, 700),
                 camera_light(1, RED, 600, 0.6, 0.6, 25.0, first_on=False), lamp(6800, 400, CYAN, 900)]),
    dict(name="Crates",
         blocks=[(0, 2000, 950), (2000, 4300, 520)], gate_x=3900,
         boxes=[dict(kind="crate", x=1000, y=750, w=200, h=200)],
         levers=[dict(x=2600)],
         dialogs=[card(400, 500, 300, 450, "CRATES", "That ledge is too high to jump. Push the crate against it "
                                                     "with A or D and climb it with W. Up there, press E at the "
                                                     "lever to open the gate.")],
         npcs=[dict(x=3300, type=3, invert=True)],
         lights=[lamp(600, 450, WARM, 800), lamp(1900, 300, AMBER, 800), lamp(3900, 100, CYAN, 900)]),
    dict(name="Checkpoint",
         blocks=[(0, 1200, 950), (1550, 2600, 950), (2600, 3600, 550), (3950, 6300, 550)], gate_x=5800,
         boxes=[dict(kind="crate", x=1800, y=750, w=200, h=200)],
         **bays((4800, 550)),
         levers=[dict(x=4500)],
         npcs=[dict(x=600, type=2, invert=False), dict(x=3000, type=0, invert=True)],
         lights=[lamp(500, 450, WARM, 800), lamp(2100, 450, WARM, 800), camera_light(0, RED, 700, 0.5, 0.5, 30.0),
                 lamp(5800, 100, GREEN, 900)]),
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
         blocks=[(0, 1300, 950), (2300, 3200, 950), (3200, 4600, 530), (4950, 7000, 530)], gate_x=6750,
         circles=stones(1300, 5, 0.8) + [dict(kind="drum", x=2850, y=710, w=240, h=240)],
         **bays((5900, 530)),
         dialogs=[card(900, 500, 300, 450, "STONES", "Cracked stones crumble too: keep moving! A camera guards "
                                                     "the gate. Shoot it down to open it.", delay=4.0)],
         npcs=[dict(x=3700, type=3)],
         lights=[lamp(600, 450, WARM, 800), blinker(1800, 700, GREEN, 700, 0.8, 0.8, 20.0),
                 lamp(2950, 500, AMBER, 700), lamp(4200, 100, CYAN, 700), camera_light(0, RED, 600, 0.5, 0.5, 30.0),
                 lamp(6750, 100, CYAN, 900)]),
    dict(name="Countdown",
         blocks=[(0, 1400, 950), (1750, 2800, 950), (2800, 3600, 800), (3950, 4800, 800)], gate_x=4400,
         levers=[dict(x=700, delay=7.0)],
         dialogs=[card(450, 500, 300, 450, "SPRING LEVER", "This lever springs back after seven seconds. Pull it "
                                                           "with E, then run for the gate.")],
         npcs=[dict(x=1100, type=0)],
         lights=[lamp(700, 500, AMBER, 800), blinker(2300, 450, RED, 700, 0.3, 0.3, 40.0),
                 blinker(3800, 450, RED, 700, 0.3, 0.3, 40.0, first_on=False), lamp(4400, 450, GREEN, 900)]),
    dict(name="Pumps",
         blocks=[(0, 2200, 950), (2200, 3400, 530), (3900, 5900, 530)], gate_x=5550,
         circles=[dict(kind="spool", x=1100, y=750, w=200, h=200)],
         boxes=plates(3400, 3900, 530, 2, 0.5),
         **bays((4700, 530)),
         npcs=[dict(x=750, type=1)],
         lights=[lamp(500, 450, WARM, 800), lamp(2000, 600, CYAN, 700), camera_light(0, RED, 600, 0.5, 0.5, 30.0),
                 lamp(5550, 100, GREEN, 900)]),
    dict(name="Nightshift",
         blocks=[(0, 1500, 950), (1500, 3500, 800), (4000, 5700, 800), (5700, 6900, 650)], gate_x=4600,
         boxes=plates(3500, 4000, 800, 2, 0.6),
         **bays((2700, 800), (4850, 800)),
         levers=[dict(x=6500, delay=5.0)],
         npcs=[dict(x=700, type=2, invert=True)],
         lights=[blinker(500, 500, WARM, 700, 2.0, 1.0, 10.0), camera_light(0, RED, 600, 0.5, 0.5, 30.0),
                 camera_light(1, RED, 600, 0.5, 0.5, 30.0, first_on=False), lamp(4600, 420, VIOLET, 800),
                 blinker(6500, 350, AMBER, 600, 1.0, 0.5, 20.0)]),
], "backdrop_maintenance.png"))

CORE = dict(name="Security Core", folder="Core", levels=wing([
    dict(name="Crossfire",
         blocks=[(0, 1200, 950), (1550, 4300, 950), (4650, 6000, 950)], gate_x=5600,
         **bays((2450, 950), (3470, 950)),
         dialogs=[card(600, 500, 300, 450, "CROSSFIRE", "Two cameras cover the floor ahead, each from its bay. Take "
                                                        "them down one at a time and watch your health.")],
         npcs=[dict(x=5100, type=2, invert=True)],
         lights=[lamp(500, 450, WARM, 800), camera_light(0, RED, 600, 0.5, 0.5, 30.0),
                 camera_light(1, RED, 600, 0.5, 0.5, 30.0, first_on=False), lamp(5600, 450, GREEN, 900)]),
    dict(name="Shaft",
         blocks=[(0, 1800, 950), (1800, 2600, 520), (3200, 5300, 400)], gate_x=5050,
         boxes=[dict(kind="crate", x=1000, y=750, w=200, h=200)] + plates(2600, 3200, 520, 3, 0.5),
         **bays((4250, 400)),
         npcs=[dict(x=2200, type=3)],
         lights=[lamp(600, 450, WARM, 800), lamp(2200, 200, CYAN, 700), blinker(2900, 250, AMBER, 600, 0.4, 0.4, 30.0),
                 camera_light(0, RED, 600, 0.5, 0.5, 30.0), lamp(5050, 0, GREEN, 800)]),
    dict(name="Relay",
         blocks=[(0, 1300, 950), (1650, 3500, 950), (3500, 4300, 750), (4650, 5800, 750)], gate_x=5400,
         levers=[dict(x=600), dict(x=3900, delay=7.0)],
         **bays((2550, 950)),
         dialogs=[card(900, 500, 300, 450, "TWO LEVERS", "Every lever must be on at the same time, and the camera "
                                                         "ahead must be down. Pull the spring lever last.")],
         npcs=[dict(x=5000, type=0, invert=True)],
         lights=[lamp(600, 500, AMBER, 700), camera_light(0, RED, 600, 0.5, 0.5, 30.0), lamp(3900, 350, AMBER, 700),
                 lamp(5400, 450, GREEN, 900)]),
    dict(name="Collapse",
         blocks=[(0, 1200, 950), (3400, 5600, 950)], gate_x=5300,
         boxes=plates(1200, 2000, 950, 2, 0.7) + plates(2600, 3400, 950, 2, 0.7),
         circles=stones(2000, 3, 0.7),
         **bays((4400, 950)),
         npcs=[dict(x=3600, type=1, invert=True)],
         lights=[lamp(500, 450, WARM, 800), blinker(1600, 650, AMBER, 600, 0.3, 0.3, 40.0),
                 camera_light(0, RED, 700, 0.5, 0.5, 30.0), blinker(3000, 650, AMBER, 600, 0.3, 0.3, 40.0,
                                                                      first_on=False),
                 lamp(5300, 450, CYAN, 900)]),
    dict(name="Core",
         blocks=[(0, 1700, 950), (1700, 3900, 530), (4400, 6000, 530), (6000, 8300, 750)],
         gate_x=7900,
         boxes=[dict(kind="crate", x=900, y=750, w=200, h=200)] + plates(3900, 4400, 530, 2, 0.6),
         circles=[dict(kind="drum", x=8050, y=510, w=240, h=240)],
         **bays((3150, 530), (5250, 530), (6950, 750)),
         levers=[dict(x=5250), dict(x=6950, delay=5.0)],
         dialogs=[card(200, 500, 400, 450, "THE CORE", "Three cameras, two levers, one gate. The second lever "
                                                       "springs back: pull it last.")],
         npcs=[dict(x=1200, type=2), dict(x=7650, type=3, invert=True)],
         lights=[lamp(500, 450, WARM, 800), camera_light(0, RED, 600, 0.5, 0.5, 30.0),
                 camera_light(1, RED, 600, 0.5, 0.5, 30.0, first_on=False), lamp(5000, 200, AMBER, 700),
                 camera_light(2, RED, 600, 0.5, 0.5, 30.0), lamp(7900, 450, VIOLET, 900)]),
], "backdrop_core.png"))

PACKS = [INTAKE, MAINTENANCE, CORE]
