"""Level pieces placed as background images: the far facility wall behind a
level and the tiles that show where the solid ground is (walkway top, body
fill and the side edge of a block).

Every tile repeats without a seam: anything that crosses an edge is drawn a
second time one tile width (or height) further, so what leaves one side comes
back in on the other.
"""
from canvas import AMBER, BG0, OUT, STEEL, STEEL_L, STEEL_LL, Canvas, hazard, mix, rivets, save, shade

# body colour of the ground: neutral and darker than the player's armour, but
# clearly lighter than the far wall
FILL = (38, 44, 54)
SEAM = (26, 30, 38)
BEVEL = (50, 57, 69)

TOP_W, TOP_H = 400, 120
FILL_W, FILL_H = 400, 400
SIDE_W, SIDE_H = 60, 400


def _wrap_x(w, draw):
    for dx in (-w, 0, w):
        draw(dx)


# ------------------------------------------------------------------ far wall
def backdrop(w=1920, h=1080):
    c = Canvas(w, h, (12, 15, 20), ss=2)
    c.vgrad(0, 0, w, h, (20, 25, 33), (12, 15, 20))
    bay = w / 6.0  # 320 px between the far pillars

    # wall panels between the pillars, each a shade apart
    lay = c.layer()
    for k in range(6):
        x0 = k * bay + 40
        for j, (y0, y1) in enumerate(((90, 400), (430, 760), (790, 1040))):
            tone = (255, 255, 255, 5 + 3 * ((k + j) % 2))
            lay.rect(x0 + 14, y0, x0 + bay - 54, y1, tone, r=4)
            lay.rect(x0 + 14, y1 - 3, x0 + bay - 54, y1, (0, 0, 0, 40))
    c.paste(lay)
    for k in range(6):
        x0 = k * bay + 40
        for y0, y1 in ((90, 400), (430, 760), (790, 1040)):
            pts = [(x0 + 26, y0 + 12), (x0 + bay - 66, y0 + 12), (x0 + 26, y1 - 14), (x0 + bay - 66, y1 - 14)]
            rivets(c, pts, 3, (40, 47, 58))

    # far structure: pillars at every bay, drawn again across the edges
    def pillar(x):
        c.rect(x - 28, 0, x + 28, h, (24, 29, 38))
        c.rect(x - 28, 0, x - 24, h, (30, 36, 46))
        c.rect(x + 20, 0, x + 28, h, (17, 21, 28))
        for y in range(60, h, 180):
            c.rect(x - 34, y, x + 34, y + 14, (28, 34, 44))

    for k in range(6):
        _wrap_x(w, lambda dx, k=k: pillar(k * bay + dx))

    # distant catwalk with a truss under it
    truss = c.layer()
    for k in range(-1, 24):
        x = k * 80
        truss.line([(x, 600), (x + 40, 650)], (30, 36, 46, 255), 4, joint=False)
        truss.line([(x + 80, 600), (x + 40, 650)], (30, 36, 46, 255), 4, joint=False)
    c.paste(truss)
    c.rect(0, 588, w, 604, (32, 38, 49))
    c.rect(0, 646, w, 656, (28, 34, 44))
    hazard(c, 0, 584, w, 590, stripe=16, col1=mix(AMBER, BG0, 0.72), col2=(20, 24, 31))

    # pipe runs near the ceiling, with flanges
    for y, r, col in ((150, 16, (30, 37, 48)), (196, 10, (26, 32, 42))):
        c.rect(0, y - r, w, y + r, col)
        c.rect(0, y - r + 3, w, y - r + 6, shade(col, 1.12))
        for k in range(12):
            x = k * 160 + (40 if r > 12 else 110)
            c.rect(x - 5, y - r - 4, x + 5, y + r + 4, shade(col, 1.08))
    # a riser coming down from the top pipe and turning into the wall
    for x in (520, 1480):
        c.rect(x - 10, 166, x + 10, 860, (27, 33, 43))
        c.rect(x - 10, 166, x - 6, 860, (33, 40, 51))
        c.rect(x - 16, 860, x + 16, 880, (31, 38, 49))
        for y in (300, 520, 740):
            c.rect(x - 14, y, x + 14, y + 8, (31, 38, 49))

    # a low trunk of ducting near the floor
    c.rect(0, 900, w, 960, (19, 23, 30))
    c.rect(0, 900, w, 904, (26, 31, 40))
    for k in range(8):
        x = k * 240 + 120
        c.rect(x - 3, 904, x + 3, 960, (15, 18, 24))

    # a few dim status lights, kept away from the edges
    for x, y, col in ((300, 470, AMBER), (980, 330, (72, 214, 236)), (1620, 470, AMBER), (1300, 800, (86, 216, 112))):
        c.glow(x, y, 40, col, 0.18)
        c.circle(x, y, 3, mix(col, BG0, 0.55))
    return c.result()


# ------------------------------------------------------------------ ground tiles
def _fill_seams_x(c, y0, y1):
    """The vertical plate joints of the fill, at x 100 and 300."""
    for x in (100, 300):
        c.rect(x - 2, y0, x + 2, y1, SEAM)
        c.rect(x + 2, y0, x + 3, y1, BEVEL)


def ground_top():
    w, h = TOP_W, TOP_H
    c = Canvas(w, h)
    c.rect(0, 0, w, h, FILL)
    # walking surface: the rim at y 0 is the floor line
    c.rect(0, 0, w, 20, STEEL_L)
    c.rect(0, 0, w, 3, mix(STEEL_LL, (236, 240, 245), 0.45))
    c.rect(0, 3, w, 5, STEEL_LL)
    for k in range(20):
        x = k * 20 + 6
        c.rect(x, 9, x + 9, 13, shade(STEEL_L, 0.78), r=2)
    c.rect(0, 18, w, 20, shade(STEEL_L, 0.7))
    c.rect(0, 20, w, 24, OUT)
    # hazard band (period 40 px divides the tile width)
    hazard(c, 0, 24, w, 40, stripe=20)
    c.rect(0, 40, w, 44, OUT)
    # girder band with stiffeners and rivets
    c.rect(0, 44, w, 76, STEEL)
    c.rect(0, 44, w, 47, shade(STEEL, 1.12))
    for k in range(4):
        x = k * 100 + 50
        c.rect(x - 3, 47, x + 3, 76, shade(STEEL, 0.8))
    rivets(c, [(k * 50 + 25, 60) for k in range(8)], 3)
    c.rect(0, 76, w, 80, OUT)
    # shadow under the girder fading into the body of the ground
    c.vgrad(0, 80, w, 112, shade(FILL, 0.62), FILL)
    _fill_seams_x(c, 92, h)
    return c.result()


def ground_fill():
    w, h = FILL_W, FILL_H
    c = Canvas(w, h)
    c.rect(0, 0, w, h, FILL)
    _fill_seams_x(c, 0, h)
    # horizontal joints of the 200 x 200 plates, kept off the top edge so the
    # tile meets the walkway's bottom row in plain fill colour
    for y in (100, 300):
        c.rect(0, y - 2, w, y + 2, SEAM)
        c.rect(0, y + 2, w, y + 3, BEVEL)
    # rivets 16 px in from the plate corners; none comes near a tile edge
    ring = (84, 116, 284, 316)
    rivets(c, [(x, y) for x in ring for y in ring], 2.5, shade(FILL, 1.5))
    # a vent on the middle plate
    c.rect(160, 176, 240, 224, shade(FILL, 0.8), r=4)
    for k in range(4):
        y = 182 + k * 10
        c.rect(166, y, 234, y + 5, shade(FILL, 0.55), r=2)
    return c.result()


def wall_side():
    """Mirror-symmetric about its centre line, so one picture serves both ends of a block."""
    w, h = SIDE_W, SIDE_H
    c = Canvas(w, h)
    c.rect(0, 0, w, h, STEEL)
    c.rect(0, 0, 4, h, OUT)
    c.rect(w - 4, 0, w, h, OUT)
    c.rect(4, 0, 8, h, STEEL_L)
    c.rect(w - 8, 0, w - 4, h, STEEL_L)
    c.rect(16, 0, w - 16, h, shade(STEEL, 0.85))
    c.rect(16, 0, 18, h, shade(STEEL, 0.7))
    c.rect(w - 18, 0, w - 16, h, shade(STEEL, 0.7))
    # joints every 100 px, away from the tile ends
    for y in (50, 150, 250, 350):
        c.rect(4, y - 2, w - 4, y + 2, OUT)
        c.rect(4, y + 2, w - 4, y + 3, shade(STEEL, 1.15))
    rivets(c, [(w / 2, y) for y in (25, 75, 125, 175, 225, 275, 325, 375)], 3.5)
    return c.result()


# ------------------------------------------------------------------ level pieces
def _cracks(c, w, h, seed):
    """Dark zig-zag cracks with a light edge: the mark of a piece that crumbles under the player."""
    import random
    rnd = random.Random(seed)
    for k in range(3):
        x = w * (0.2 + 0.3 * k) + rnd.uniform(-w * 0.05, w * 0.05)
        y = rnd.uniform(h * 0.1, h * 0.3)
        pts = [(x, y)]
        while y < h * 0.9:
            x += rnd.uniform(-w * 0.06, w * 0.06)
            y += rnd.uniform(h * 0.12, h * 0.22)
            pts.append((x, min(y, h * 0.9)))
        c.line([(px + 1.5, py + 1.5) for px, py in pts], (255, 200, 140, 150), 2, joint=False)
        c.line(pts, OUT, 3.5, joint=False)


def crate():
    """A pushable steel crate."""
    w = h = 200
    c = Canvas(w, h)
    c.rect(0, 0, w, h, OUT, r=8)
    c.rect(6, 6, w - 6, h - 6, (112, 86, 52), r=6)
    c.rect(18, 18, w - 18, h - 18, (92, 70, 42), r=4)
    c.capsule((24, 24), (w - 24, h - 24), 8, (132, 102, 62))
    c.capsule((w - 24, 24), (24, h - 24), 8, (132, 102, 62))
    c.rect(6, 6, w - 6, 16, (150, 118, 74), r=4)
    rivets(c, [(14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)], 5)
    hazard(c, 6, h - 22, w - 6, h - 8, stripe=14)
    return c.result()


def plate_cracked():
    """A cracked floor plate that gives way: walkway rim on top, hazard band, cracks."""
    w, h = 300, 60
    c = Canvas(w, h)
    c.rect(0, 0, w, h, OUT, r=4)
    c.rect(3, 3, w - 3, h - 3, (88, 74, 64), r=3)
    c.rect(3, 3, w - 3, 12, (150, 132, 116))
    hazard(c, 3, h - 14, w - 3, h - 4, stripe=12, col1=AMBER)
    _cracks(c, w, h - 14, 7)
    return c.result()


def _disc_base(d, rim, body):
    c = Canvas(d, d)
    r = d / 2.0
    c.circle(r, r, r - 1, OUT)
    c.circle(r, r, r - 5, rim)
    c.circle(r, r, r - 16, body)
    return c, r


def drum():
    """A fixed cable drum to climb on."""
    c, r = _disc_base(240, STEEL_L, (116, 84, 52))
    for k in range(10, int(r - 24), 10):
        c.ring(r, r, r - 16 - k, 2, (92, 64, 38))
    c.circle(r, r, r * 0.24, STEEL_LL, OUT, 3)
    c.circle(r, r, r * 0.09, OUT)
    return c.result()


def spool():
    """A loose spool that slides when pushed."""
    c, r = _disc_base(200, AMBER, (70, 78, 92))
    for k in range(6):
        import math
        a = k * math.pi / 3
        c.capsule((r, r), (r + math.cos(a) * (r - 22), r + math.sin(a) * (r - 22)), 7, STEEL_L)
    c.circle(r, r, r * 0.22, AMBER, OUT, 3)
    return c.result()


def stone_cracked():
    """A round stepping stone that crumbles."""
    c, r = _disc_base(200, (150, 132, 116), (96, 82, 70))
    _cracks(c, 200, 200, 11)
    c.ring(r, r, r - 10, 3, AMBER)
    return c.result()


def beam():
    """The short girder a security camera hangs from."""
    w, h = 400, 40
    c = Canvas(w, h)
    c.rect(0, 0, w, h, OUT, r=3)
    c.rect(3, 3, w - 3, h - 3, STEEL)
    c.rect(3, 3, w - 3, 8, STEEL_LL)
    hazard(c, 3, h - 12, w - 3, h - 4, stripe=12)
    rivets(c, [(k * 50 + 25, 17) for k in range(8)], 3)
    return c.result()


def lamp():
    """A hanging work lamp: a steel shade over a pale bulb in a wire guard. The bulb's centre, at
    (60, 70) px, is where the level's light sits; a rod from the ceiling meets the stem at the top."""
    w, h = 120, 100
    c = Canvas(w, h)
    c.rect(54, 0, 66, 18, OUT)
    c.rect(57, 0, 63, 18, STEEL_L)
    c.rect(46, 14, 74, 26, OUT, r=3)
    c.rect(49, 16, 71, 24, STEEL, r=2)
    # the shade: a wide cone, lit on its upper rim
    c.poly([(44, 24), (76, 24), (114, 62), (6, 62)], OUT)
    c.poly([(47, 28), (73, 28), (106, 58), (14, 58)], STEEL)
    c.poly([(47, 28), (73, 28), (78, 33), (42, 33)], STEEL_LL)
    c.rect(6, 58, 114, 64, OUT, r=2)
    c.rect(10, 59, 110, 62, shade(STEEL_L, 1.1), r=1)
    # the bulb and the guard around it
    c.glow(60, 70, 60, (255, 236, 190), 0.7)
    c.circle(60, 70, 18, (255, 246, 222), outline=OUT, ow=2)
    c.circle(60, 70, 10, (255, 255, 246))
    c.arc(60, 70, 23, 0, 180, 3, STEEL_LL)
    for x in (44, 60, 76):
        c.line([(x, 64), (x, 90 if x == 60 else 84)], STEEL_LL, 2)
    return c.result()


def recoloured(img, gains):
    """The far wall of another wing: the same wall with its channels scaled."""
    import numpy as np
    from PIL import Image
    a = np.asarray(img).astype(np.float64)
    for i in range(3):
        a[..., i] = np.clip(a[..., i] * gains[i], 0, 255)
    return Image.fromarray(np.round(a).astype(np.uint8), "RGBA")


def build(res):
    out = res + "/Images/Levels/"
    wall = backdrop()
    # the maintenance wing is a cooler green-grey, the security core a dark violet
    save(recoloured(wall, (0.85, 1.12, 1.0)), out + "backdrop_maintenance.png")
    save(recoloured(wall, (1.12, 0.85, 1.15)), out + "backdrop_core.png")
    save(crate(), out + "crate.png")
    save(plate_cracked(), out + "plate_cracked.png")
    save(drum(), out + "drum.png")
    save(spool(), out + "spool.png")
    save(stone_cracked(), out + "stone_cracked.png")
    save(beam(), out + "beam.png")
    save(lamp(), out + "lamp.png")
    save(backdrop(), out + "backdrop.png")
    save(ground_top(), out + "ground_top.png")
    save(ground_fill(), out + "ground_fill.png")
    save(wall_side(), out + "wall_side.png")
