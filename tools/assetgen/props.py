"""The editor's built-in images: boxes, circles and backgrounds under Editor/*/Vokra/.

A box, circle or background added from the editor takes the image's pixel size
as its size in world px, so each image is made at the size it should have in a
level. Each numbered level has its own zone colour so a level reads as one place.
"""
import math
import random

from canvas import (AMBER, AMBER_D, BG0, BG1, BG2, BG3, CYAN, CYAN_D, GREEN, OUT, RED, STEEL, STEEL_L, STEEL_LL,
                    TEXT2, WHITE, Canvas, hazard, mix, rivets, save, shade)

# zone colours: 1 storage, 2 pipes, 3 servers, 4 ventilation, 5 control, 6 cold store,
# 7 foundry, 8 labs, 9 core
ZONE = {1: (64, 74, 90), 2: (44, 78, 92), 3: (40, 46, 70), 4: (58, 70, 66), 5: (50, 60, 84), 6: (70, 96, 116),
        7: (96, 60, 44), 8: (150, 160, 170), 9: (60, 40, 90)}
ACCENT = {1: AMBER, 2: CYAN, 3: GREEN, 4: AMBER, 5: CYAN, 6: (170, 230, 255), 7: (255, 120, 40), 8: GREEN,
          9: (190, 110, 255)}


# ------------------------------------------------------------------ boxes
def crate(w, h, base, accent, kind="steel"):
    c = Canvas(w, h)
    b = max(6, min(w, h) * 0.07)
    c.rect(0, 0, w, h, shade(base, 0.55), r=b * 0.6)
    c.rect(b * 0.5, b * 0.5, w - b * 0.5, h - b * 0.5, base, r=b * 0.4)
    if kind == "steel":
        c.rect(b * 1.6, b * 1.6, w - b * 1.6, h - b * 1.6, shade(base, 0.85), r=b * 0.3)
        c.capsule((b * 2, b * 2), (w - b * 2, h - b * 2), b * 0.45, shade(base, 1.15))
        c.capsule((w - b * 2, b * 2), (b * 2, h - b * 2), b * 0.45, shade(base, 1.15))
        rivets(c, [(b, b), (w - b, b), (b, h - b), (w - b, h - b)], b * 0.35)
    elif kind == "hazard":
        hazard(c, b, h * 0.40, w - b, h * 0.60, stripe=max(8, w * 0.06))
        c.rect(b, b, w - b, b * 2, shade(base, 1.2))
    elif kind == "concrete":
        rnd = random.Random(w * 7 + h)
        for _ in range(int(w * h / 900)):
            x, y = rnd.uniform(b, w - b), rnd.uniform(b, h - b)
            c.circle(x, y, rnd.uniform(1, 3), shade(base, rnd.uniform(0.8, 1.15)))
        c.line([(w * 0.2, h * 0.3), (w * 0.35, h * 0.45), (w * 0.3, h * 0.6)], shade(base, 0.6), 2)
    elif kind == "glass":
        c.rect(b, b, w - b, h - b, mix(base, CYAN, 0.4) + (180,), r=b * 0.3)
        c.line([(w * 0.25, h * 0.2), (w * 0.45, h * 0.2)], (255, 255, 255, 160), b * 0.5)
        c.line([(w * 0.2, h * 0.32), (w * 0.3, h * 0.32)], (255, 255, 255, 120), b * 0.4)
    elif kind == "rack":
        for y in range(int(b * 2), int(h - b * 2), int(max(14, h / 9))):
            c.rect(b * 2, y, w - b * 2, y + max(8, h / 14), shade(base, 0.7), r=2)
            c.circle(w - b * 3, y + max(4, h / 28), max(2, h / 60), accent)
    elif kind == "energy":
        c.rect(b * 1.5, b * 1.5, w - b * 1.5, h - b * 1.5, shade(base, 0.6), r=b)
        c.glow(w / 2, h / 2, min(w, h) * 0.8, accent, 0.8)
        c.circle(w / 2, h / 2, min(w, h) * 0.16, mix(accent, WHITE, 0.5))
    if kind not in ("energy", "rack", "glass"):
        c.rect(b * 0.5, h - b * 1.2, w - b * 0.5, h - b * 0.5, accent)
    return c.result()


def platform(w, h, base, accent, kind="grate"):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, shade(base, 0.5), r=4)
    c.rect(2, 2, w - 2, h - 2, base, r=3)
    top = max(8, h * 0.22)
    c.rect(2, 2, w - 2, top, shade(base, 1.3), r=3)
    if kind == "grate":
        for x in range(12, int(w) - 8, 18):
            c.rect(x, top + 6, x + 8, h - 10, shade(base, 0.6), r=2)
        hazard(c, 2, h - 10, w - 2, h - 2, stripe=10)
    elif kind == "girder":
        c.rect(2, top, w - 2, h - top, shade(base, 0.8))
        for x in range(30, int(w) - 20, 60):
            c.circle(x, h / 2, h * 0.17, shade(base, 0.45))
        c.rect(2, h - top, w - 2, h - 2, shade(base, 1.15), r=3)
    elif kind == "pipe":
        c.vgrad(2, 2, w - 2, h - 2, shade(accent, 0.9), shade(accent, 0.35))
        c.rect(2, h * 0.2, w - 2, h * 0.32, (255, 255, 255, 50))
        for x in (24, w - 34):
            c.rect(x, 0, x + 12, h, shade(base, 1.2), r=2, outline=OUT, ow=1.5)
    elif kind == "conveyor":
        c.rect(2, top, w - 2, h - 6, (30, 32, 38), r=h * 0.3)
        for x in range(int(h * 0.4), int(w - h * 0.3), int(h * 0.7)):
            c.circle(x, h * 0.6, h * 0.22, STEEL_L, OUT, 1.5)
        for x in range(8, int(w) - 8, 24):
            c.rect(x, 2, x + 12, top, shade(base, 0.9))
    elif kind == "hot":
        c.glow(w / 2, h, w * 0.9, ACCENT[7], 0.7)
        c.rect(4, h - top, w - 4, h - 4, (255, 160, 60), r=3)
    elif kind == "vent":
        for y in range(int(top + 6), int(h - 8), 10):
            c.rect(10, y, w - 10, y + 5, shade(base, 0.55), r=2)
    c.rect(2, top - 3, w - 2, top, accent)
    return c.result()


def pillar(w, h, base, accent):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, shade(base, 0.5), r=4)
    c.rect(3, 3, w - 3, h - 3, base, r=3)
    c.rect(w * 0.3, 3, w * 0.42, h - 3, shade(base, 1.2))
    for y in range(40, int(h) - 30, 90):
        rivets(c, [(12, y), (w - 12, y)], 4)
    hazard(c, 3, h - 40, w - 3, h - 3, stripe=12)
    c.rect(3, 3, w - 3, 16, accent)
    return c.result()


def mini_splash():
    from ui import splash
    return splash(480, 270)


def boxes():
    z = ZONE
    return {
        "QMALengine-screen.png": mini_splash(),
        "block1.png": crate(200, 200, STEEL, AMBER, "steel"),
        "block2.png": crate(200, 200, (196, 118, 36), OUT, "hazard"),
        "level1block.png": platform(400, 100, z[1], ACCENT[1], "grate"),
        "level1block1.png": crate(150, 150, z[1], ACCENT[1], "steel"),
        "level1block2.png": platform(600, 60, z[1], ACCENT[1], "girder"),
        "level2block.png": crate(300, 300, (110, 112, 116), ACCENT[2], "concrete"),
        "level2block1.png": pillar(100, 400, z[2], ACCENT[2]),
        "level2block2.png": platform(400, 80, z[2], ACCENT[2], "pipe"),
        "level4block.png": crate(200, 200, z[4], ACCENT[4], "steel"),
        "level4block1.png": platform(250, 100, z[4], ACCENT[4], "vent"),
        "level4block2.png": platform(500, 100, z[4], ACCENT[4], "grate"),
        "level5block.png": crate(200, 200, z[5], ACCENT[5], "glass"),
        "level5block2.png": platform(400, 100, z[5], ACCENT[5], "conveyor"),
        "level7block.png": crate(200, 200, z[7], ACCENT[7], "concrete"),
        "level7block2.png": platform(600, 100, z[7], ACCENT[7], "hot"),
        "level8block.png": crate(200, 200, z[8], ACCENT[8], "steel"),
        "level8block2.png": platform(400, 60, z[8], ACCENT[8], "girder"),
        "level9block.png": crate(200, 200, z[9], ACCENT[9], "energy"),
        "level9block2.png": platform(500, 100, z[9], ACCENT[9], "grate"),
    }


# ------------------------------------------------------------------ circles
def disc(d, kind, base, accent):
    c = Canvas(d, d)
    r = d / 2.0
    if kind == "engine":
        from ui import engine_mark
        c.circle(r, r, r - 2, BG1, CYAN, 2)
        engine_mark(c, r, r, r * 0.7)
    elif kind == "spool":
        c.circle(r, r, r - 2, shade(base, 0.5))
        c.circle(r, r, r - 10, (120, 84, 50))
        for k in range(6, int(r - 14), 8):
            c.ring(r, r, r - 10 - k, 2, (96, 64, 38))
        c.circle(r, r, r * 0.22, STEEL_L, OUT, 2)
        c.circle(r, r, r * 0.08, OUT)
    elif kind == "valve":
        c.ring(r, r, r - 8, r * 0.14, (200, 50, 44))
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.capsule((r, r), (r + math.cos(a) * (r - 10), r + math.sin(a) * (r - 10)), r * 0.06, (170, 40, 36))
        c.circle(r, r, r * 0.2, (200, 50, 44), OUT, 2)
    elif kind == "fan":
        c.circle(r, r, r - 2, shade(base, 0.5))
        c.circle(r, r, r - 10, (24, 28, 34))
        for k in range(5):
            a = k * 2 * math.pi / 5
            pts = [(r + math.cos(a + t) * rr, r + math.sin(a + t) * rr)
                   for t, rr in ((0, r * 0.2), (0.35, r * 0.85), (0.75, r * 0.85), (0.5, r * 0.2))]
            c.poly(pts, base)
        c.circle(r, r, r * 0.18, accent, OUT, 2)
    elif kind == "orb":
        c.circle(r, r, r - 2, mix(base, CYAN, 0.4) + (200,))
        c.glow(r, r, d * 0.75, accent, 0.5)
        c.ellipse(r * 0.7, r * 0.6, r * 0.25, r * 0.15, (255, 255, 255, 170))
        c.ring(r, r, r - 3, 3, mix(accent, WHITE, 0.4))
    elif kind == "gear":
        teeth = 12
        pts = []
        for k in range(teeth * 2):
            a = k * math.pi / teeth
            rr = r - 2 if k % 2 == 0 else r * 0.8
            pts.append((r + math.cos(a - 0.12) * rr, r + math.sin(a - 0.12) * rr))
            pts.append((r + math.cos(a + 0.12) * rr, r + math.sin(a + 0.12) * rr))
        c.poly(pts, base)
        c.circle(r, r, r * 0.62, shade(base, 0.8))
        for k in range(4):
            a = k * math.pi / 2 + math.pi / 4
            c.circle(r + math.cos(a) * r * 0.4, r + math.sin(a) * r * 0.4, r * 0.12, shade(base, 0.4))
        c.circle(r, r, r * 0.15, accent, OUT, 2)
    elif kind == "wheel":
        c.circle(r, r, r - 2, (30, 32, 36))
        for k in range(16):
            a = k * math.pi / 8
            c.capsule((r + math.cos(a) * (r - 12), r + math.sin(a) * (r - 12)),
                      (r + math.cos(a) * (r - 4), r + math.sin(a) * (r - 4)), 4, (44, 46, 52))
        c.circle(r, r, r * 0.58, STEEL_LL, OUT, 2)
        c.circle(r, r, r * 0.2, accent, OUT, 2)
    elif kind == "energy":
        c.glow(r, r, d * 0.8, accent, 0.9)
        c.circle(r, r, r * 0.55, mix(accent, WHITE, 0.3))
        c.ring(r, r, r * 0.8, 4, mix(accent, WHITE, 0.5))
        c.circle(r, r, r * 0.25, WHITE)
    return c.result()


def circles():
    z = ZONE
    return {
        "QMALengine-circle.png": disc(200, "engine", BG2, CYAN),
        "level1circle.png": disc(240, "spool", z[1], ACCENT[1]),
        "level2circle.png": disc(200, "valve", z[2], ACCENT[2]),
        "level4circle.png": disc(200, "fan", STEEL_L, ACCENT[4]),
        "level5circle.png": disc(150, "orb", z[5], ACCENT[5]),
        "level7circle.png": disc(250, "gear", (120, 84, 60), ACCENT[7]),
        "level8circle.png": disc(200, "wheel", z[8], ACCENT[8]),
        "level9circle.png": disc(200, "energy", z[9], ACCENT[9]),
    }


# ------------------------------------------------------------------ backgrounds
def wall(n, w=960, h=540):
    """A wall section of zone n: panels, a feature row and a floor band."""
    base = ZONE[n]
    acc = ACCENT[n]
    dark = shade(base, 0.45)
    c = Canvas(w, h, ss=2)
    c.vgrad(0, 0, w, h, shade(base, 0.55), shade(base, 0.35))
    pw = w / 4.0
    for i in range(4):
        c.rect(i * pw + 6, 20, (i + 1) * pw - 6, h - 70, shade(base, 0.5), r=6)
        c.rect(i * pw + 14, 28, (i + 1) * pw - 14, h - 78, shade(base, 0.58), r=4)
    if n in (1, 6):  # shelving
        for y in (150, 300):
            c.rect(20, y, w - 20, y + 12, dark)
            for x in range(40, int(w) - 60, 90):
                c.rect(x, y - 60, x + 70, y, shade(base, 0.75 if n == 1 else 0.9), r=3)
    elif n in (2, 7):  # pipes
        for k, y in enumerate((110, 170, 390)):
            c.rect(0, y, w, y + 36 - k * 6, shade(acc if n == 2 else base, 0.55), r=8)
            c.rect(0, y + 6, w, y + 12, (255, 255, 255, 25))
            for x in range(80, int(w), 260):
                c.rect(x, y - 4, x + 16, y + 40 - k * 6, dark, r=2)
    elif n == 3:  # server racks
        for x in range(60, int(w) - 120, 170):
            c.rect(x, 80, x + 130, h - 80, (22, 26, 36), r=4)
            for y in range(96, int(h) - 100, 22):
                c.rect(x + 10, y, x + 120, y + 14, (34, 40, 54), r=2)
                c.circle(x + 110, y + 7, 2.5, acc if (x + y) % 3 else AMBER)
    elif n == 4:  # fans
        for x in (w * 0.25, w * 0.75):
            c.circle(x, h * 0.42, 130, dark)
            c.paste_image(disc(220, "fan", shade(base, 1.3), acc), x - 110, h * 0.42 - 110)
    elif n == 5:  # windows onto the facility
        for x in (60, w / 2 + 20):
            c.rect(x, 70, x + w / 2 - 80, 320, (12, 18, 28), r=6, outline=dark, ow=8)
            for k in range(5):
                c.rect(x + 30 + k * 80, 180 + (k % 2) * 40, x + 60 + k * 80, 320, (30, 44, 64))
            c.glow(x + w / 4, 120, 200, acc, 0.25)
    elif n == 8:  # lab tiles
        for y in range(30, int(h) - 80, 40):
            for x in range(20, int(w) - 20, 60):
                c.rect(x + 2, y + 2, x + 58, y + 38, shade(base, 0.72 + 0.04 * ((x // 60 + y // 40) % 2)), r=3)
    elif n == 9:  # reactor coils
        for x in range(80, int(w), 200):
            c.rect(x, 40, x + 60, h - 80, dark, r=10)
            for y in range(60, int(h) - 100, 30):
                c.rect(x - 6, y, x + 66, y + 12, shade(acc, 0.5), r=6)
        c.glow(w / 2, h / 2, 500, acc, 0.3)
    # floor band and sign
    c.rect(0, h - 60, w, h, shade(base, 0.3))
    hazard(c, 0, h - 60, w, h - 48, stripe=16, col1=shade(AMBER, 0.7))
    c.rect(w - 200, 40, w - 40, 90, (16, 20, 26), r=6)
    c.text(w - 120, 65, "SECTOR %d" % n, 26, acc, "Bold")
    return c.result()


def prop(n):
    """A stand-alone decoration for zone n (transparent around it)."""
    base, acc = ZONE[n], ACCENT[n]
    if n == 1:  # stacked crates
        c = Canvas(420, 300)
        c.paste_image(crate(200, 150, base, acc), 0, 150)
        c.paste_image(crate(200, 150, (196, 118, 36), OUT, "hazard"), 210, 150)
        c.paste_image(crate(180, 150, base, acc), 110, 0)
    elif n == 2:  # valve cluster
        c = Canvas(360, 400)
        c.rect(150, 0, 210, 400, shade(acc, 0.5), r=10)
        c.rect(0, 160, 360, 220, shade(acc, 0.45), r=10)
        c.rect(120, 140, 240, 240, STEEL, r=10, outline=OUT, ow=3)
        c.paste_image(disc(140, "valve", base, acc), 110, 120)
        c.rect(240, 40, 320, 110, (20, 24, 30), r=8)
        c.circle(280, 75, 26, (230, 230, 220), OUT, 3)
        c.line([(280, 75), (296, 62)], RED, 4)
    elif n == 3:  # monitor
        c = Canvas(480, 320)
        c.rect(0, 0, 480, 280, (26, 30, 40), r=10, outline=OUT, ow=3)
        c.rect(16, 16, 464, 264, (10, 30, 26), r=6)
        for k in range(7):
            c.rect(36, 40 + k * 30, 36 + 40 + (k * 53) % 300, 54 + k * 30, acc if k % 3 else AMBER, r=3)
        c.rect(200, 280, 280, 320, STEEL)
    elif n == 4:  # big fan in a frame
        c = Canvas(360, 360)
        c.rect(0, 0, 360, 360, shade(base, 0.7), r=16, outline=OUT, ow=3)
        c.paste_image(disc(320, "fan", STEEL_L, acc), 20, 20)
    elif n == 5:  # control console
        c = Canvas(520, 300)
        c.poly([(0, 120), (520, 120), (500, 300), (20, 300)], shade(base, 0.9))
        c.poly([(30, 40), (490, 40), (520, 120), (0, 120)], shade(base, 1.2))
        for k in range(8):
            col = [RED, GREEN, AMBER, CYAN][k % 4]
            c.circle(70 + k * 55, 85, 12, col, OUT, 2)
        c.rect(120, 160, 400, 260, (10, 22, 32), r=6)
        c.line([(140, 230), (200, 190), (260, 210), (320, 170), (380, 200)], acc, 4)
    elif n == 6:  # coolant tank
        c = Canvas(260, 420)
        c.rect(20, 30, 240, 400, (150, 190, 210), r=40, outline=OUT, ow=3)
        c.rect(50, 60, 80, 370, (220, 240, 250), r=10)
        c.rect(0, 380, 260, 420, STEEL, r=6)
        c.text(130, 220, "N2", 60, (40, 70, 90), "Bold")
    elif n == 7:  # furnace mouth
        c = Canvas(480, 400)
        c.rect(0, 40, 480, 400, (70, 44, 34), r=12, outline=OUT, ow=3)
        c.glow(240, 260, 360, (255, 120, 40), 0.8)
        c.rect(120, 160, 360, 360, (255, 150, 50), r=100)
        c.rect(150, 200, 330, 360, (255, 220, 120), r=80)
        c.rect(0, 0, 480, 60, STEEL, r=8)
    elif n == 8:  # specimen tube
        c = Canvas(220, 460)
        c.rect(20, 40, 200, 420, (120, 220, 160, 150), r=80)
        c.glow(110, 240, 170, GREEN, 0.5)
        for k in range(6):
            c.circle(80 + (k * 37) % 60, 380 - k * 55, 8 - k % 3, (220, 255, 230, 200))
        c.rect(0, 0, 220, 50, STEEL_L, r=8, outline=OUT, ow=3)
        c.rect(0, 410, 220, 460, STEEL_L, r=8, outline=OUT, ow=3)
    else:  # reactor coil
        c = Canvas(400, 460)
        c.glow(200, 230, 330, acc, 0.6)
        c.rect(150, 0, 250, 460, shade(base, 0.8), r=20)
        for y in range(30, 440, 36):
            c.rect(110, y, 290, y + 18, mix(acc, WHITE, 0.2), r=9)
        c.circle(200, 230, 50, WHITE)
    return c.result()


def backdrop_big():
    """level7bg: a full-screen backdrop of the foundry hall."""
    w, h = 1920, 1080
    c = Canvas(w, h, ss=2)
    c.vgrad(0, 0, w, h, (40, 26, 22), (14, 10, 10))
    for x in range(0, w, 320):
        c.rect(x + 40, 0, x + 90, h, (48, 32, 26))
    c.rect(0, 300, w, 330, (60, 40, 32))
    c.glow(960, 900, 1600, (255, 110, 40), 0.35)
    for x in (300, 960, 1620):
        c.rect(x - 120, 560, x + 120, 940, (70, 44, 34), r=16)
        c.rect(x - 70, 700, x + 70, 940, (255, 140, 50), r=60)
    c.rect(0, 940, w, h, (26, 18, 16))
    hazard(c, 0, 940, w, 956, stripe=20, col1=shade(AMBER, 0.7))
    return c.result()


def backgrounds():
    from ui import splash
    out = {"QMALengine-screen.png": splash(1920, 1080)}
    for n in range(1, 10):
        out["level%d-1.png" % n] = wall(n)
        out["level%d-2.png" % n] = prop(n)
    out["level7bg.png"] = backdrop_big()
    return out


def build(editor):
    for name, img in boxes().items():
        save(img, editor + "/Boxes/Vokra/" + name)
    for name, img in circles().items():
        save(img, editor + "/Circles/Vokra/" + name)
    for name, img in backgrounds().items():
        save(img, editor + "/Backgrounds/Vokra/" + name)
