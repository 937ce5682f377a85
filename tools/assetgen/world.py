"""In-game objects: security camera and holder, gate, lever, NPC looks and the
two effect sheets (crumble and shot impact)."""
import math
import random

from canvas import (AMBER, AMBER_D, BG1, BG2, BG3, CYAN, CYAN_D, GREEN, GREEN_D, OUT, RED, RED_D, STEEL, STEEL_L,
                    STEEL_LL, WHITE, Canvas, hazard, mix, rivets, rot, save, shade, sheet)

OW = 2.2


# ------------------------------------------------------------------ camera
def camera_head():
    """120 x 60 drawn; the lens looks to -x (the game turns the head by pi)."""
    s = 2
    c = Canvas(240, 120)
    # hood
    c.poly_outlined([(30 * s, 10 * s), (116 * s, 10 * s), (116 * s, 16 * s), (24 * s, 18 * s)], STEEL_L, OUT, OW * s)
    # housing
    c.poly_outlined([(22 * s, 18 * s), (108 * s, 18 * s), (114 * s, 24 * s), (114 * s, 44 * s), (106 * s, 50 * s),
                     (22 * s, 50 * s)], (206, 212, 220), OUT, OW * s)
    c.rect(30 * s, 40 * s, 104 * s, 47 * s, (160, 168, 180))
    hazard(c, 60 * s, 22 * s, 96 * s, 28 * s, stripe=5 * s)
    # lens ring and lens, at the -x end
    c.rect(8 * s, 20 * s, 24 * s, 48 * s, (50, 56, 66), r=3 * s, outline=OUT, ow=OW * s)
    c.circle(10 * s, 34 * s, 11 * s, (30, 34, 42), OUT, OW * s)
    c.circle(10 * s, 34 * s, 7 * s, (120, 20, 24))
    c.circle(9 * s, 33 * s, 4 * s, RED)
    c.circle(7 * s, 31 * s, 1.6 * s, (255, 220, 220))
    # status light
    c.glow(100 * s, 32 * s, 14 * s, RED, 0.6)
    c.circle(100 * s, 32 * s, 3.5 * s, RED, OUT, 1.2 * s)
    return c.result()


def camera_holder():
    """100 x 140 drawn; the joint (85 % down) lies under the head centre."""
    s = 2
    c = Canvas(200, 280)
    jx, jy = 50, 119
    # wall plate
    c.rect(18 * s, 2 * s, 82 * s, 20 * s, STEEL, r=3 * s, outline=OUT, ow=OW * s)
    rivets(c, [(26 * s, 11 * s), (74 * s, 11 * s)], 3 * s)
    # arm
    c.poly_outlined([(42 * s, 18 * s), (58 * s, 18 * s), (56 * s, jy * s), (44 * s, jy * s)], STEEL_L, OUT, OW * s)
    c.rect(46 * s, 24 * s, 50 * s, (jy - 14) * s, shade(STEEL_L, 1.2))
    # cable
    c.line([(60 * s, 22 * s), (66 * s, 60 * s), (58 * s, 100 * s)], (30, 30, 34), 3 * s)
    # joint
    c.circle(jx * s, jy * s, 15 * s, STEEL, OUT, OW * s)
    c.circle(jx * s, jy * s, 6 * s, STEEL_LL)
    return c.result()


# ------------------------------------------------------------------ gate
def gate_frame(open_):
    c = Canvas(300, 350)
    # frame pillars and header
    c.rect(8, 40, 292, 350, (36, 42, 54), r=6, outline=OUT, ow=2)
    inner = (42, 92, 258, 350)
    if open_:
        # lit passage behind the door
        c.rect(*inner, (18, 40, 34))
        c.vgrad(inner[0], inner[1], inner[2], inner[3], (60, 200, 110, 200), (20, 60, 40, 0))
        for i in range(5):
            y = 120 + i * 46
            c.rect(inner[0] + 10, y, inner[2] - 10, y + 3, (120, 255, 170, 90))
        c.glow(150, 230, 170, GREEN, 0.35)
        # door slid up into the header: only its lower edge shows
        c.rect(inner[0], inner[1], inner[2], inner[1] + 22, (70, 80, 96), outline=OUT, ow=1.5)
        hazard(c, inner[0], inner[1] + 12, inner[2], inner[1] + 22, stripe=10)
        # exit arrow on the floor
        c.poly([(120, 320), (170, 320), (170, 306), (196, 330), (170, 354), (170, 340), (120, 340)],
               (150, 255, 190, 150))
    else:
        c.rect(*inner, (74, 84, 100))
        # two door leaves
        c.rect(inner[0], inner[1], 149, inner[3], (82, 93, 110), outline=OUT, ow=1.5)
        c.rect(151, inner[1], inner[2], inner[3], (82, 93, 110), outline=OUT, ow=1.5)
        for x0, x1 in ((inner[0] + 12, 138), (162, inner[2] - 12)):
            c.rect(x0, 112, x1, 190, (66, 76, 92), r=3)
            c.rect(x0, 206, x1, 330, (66, 76, 92), r=3)
        hazard(c, inner[0], 196, inner[2], 214, stripe=12)
        c.rect(146, inner[1], 154, inner[3], (30, 34, 42))
        # lock
        c.circle(150, 260, 22, (48, 54, 66), OUT, 2)
        c.circle(150, 260, 12, RED_D)
        c.rect(144, 254, 156, 266, RED)
        rivets(c, [(inner[0] + 8, 102), (inner[2] - 8, 102), (inner[0] + 8, 340), (inner[2] - 8, 340)], 3)
    # pillars
    for x0 in (8, 258):
        c.rect(x0, 40, x0 + 34, 350, (52, 60, 76), r=4, outline=OUT, ow=2)
        hazard(c, x0 + 6, 300, x0 + 28, 346, stripe=9)
        c.rect(x0 + 8, 60, x0 + 26, 280, (40, 46, 58), r=3)
    # header with the status sign
    c.rect(0, 34, 300, 92, (58, 66, 82), r=6, outline=OUT, ow=2)
    sign_col = GREEN if open_ else RED
    c.rect(92, 44, 208, 82, (16, 20, 26), r=4, outline=OUT, ow=1.5)
    c.glow(150, 63, 80, sign_col, 0.45)
    c.text(150, 63, "EXIT" if open_ else "LOCKED", 24 if open_ else 20, sign_col, "Bold")
    # beacon on top
    c.rect(132, 18, 168, 36, (48, 54, 66), r=3, outline=OUT, ow=1.5)
    c.glow(150, 16, 30, sign_col, 0.9)
    c.ellipse(150, 16, 14, 10, sign_col, OUT, 1.5)
    c.ellipse(146, 13, 5, 3, mix(sign_col, WHITE, 0.6))
    for x in (30, 270):
        c.circle(x, 63, 6, sign_col, OUT, 1.2)
    return c.result()


def gate_sheet():
    return sheet([gate_frame(False), gate_frame(True)], 2, 1)


# ------------------------------------------------------------------ lever
def lever_frame(i):
    """90 x 150 drawn (sheet at 2x): handle from left (off, frame 0) to right (on, frame 4)."""
    s = 2
    c = Canvas(180, 300)
    t = i / 4.0
    ang = math.radians(-52 + 104 * t)
    px, py = 45, 104
    # base box
    c.rect(8 * s, 96 * s, 82 * s, 148 * s, (58, 66, 82), r=5 * s, outline=OUT, ow=OW * s)
    c.rect(14 * s, 124 * s, 76 * s, 142 * s, (40, 46, 58), r=3 * s)
    lamp = RED if i <= 1 else (GREEN if i >= 3 else (90, 90, 70))
    c.glow(45 * s, 133 * s, 22 * s, lamp, 0.6 if i != 2 else 0.0)
    c.rect(22 * s, 128 * s, 68 * s, 138 * s, lamp, r=3 * s)
    # arc track with off / on ends
    c.arc(px * s, py * s, 30 * s, 180 + 30, 360 - 30, 6 * s, (30, 34, 42))
    c.circle((px - 27) * s, (py - 13) * s, 4 * s, RED)
    c.circle((px + 27) * s, (py - 13) * s, 4 * s, GREEN)
    # handle
    tip = (px + 64 * math.sin(ang), py - 64 * math.cos(ang))
    c.capsule((px * s, py * s), (tip[0] * s, tip[1] * s), 5 * s, STEEL_LL, OUT, OW * s)
    c.circle(tip[0] * s, tip[1] * s, 11 * s, AMBER, OUT, OW * s)
    c.circle((tip[0] - 3) * s, (tip[1] - 3) * s, 4 * s, shade(AMBER, 1.4))
    c.circle(px * s, py * s, 10 * s, STEEL, OUT, OW * s)
    c.circle(px * s, py * s, 4 * s, STEEL_LL)
    return c.result()


def lever_sheet():
    return sheet([lever_frame(i) for i in range(5)], 5, 1)


# ------------------------------------------------------------------ NPCs
SKIN = [(232, 190, 160), (176, 122, 88), (120, 80, 56)]


def _human(c, i, coat, trousers, skin, hat=None, hair=None, extra=None, arms="down", face_dir=1):
    """Standing figure facing right in a 200 x 300 frame; i = idle frame 0..3."""
    br = [0, 1, 2, 3][i]  # breathing: chest and head rise
    blink = i == 3
    hip_y = 190
    # legs
    for dx, col in ((-14, shade(trousers, 0.8)), (10, trousers)):
        c.capsule((100 + dx, hip_y), (100 + dx + 2, 276), 13, col, OUT, OW)
        c.poly_outlined([(100 + dx - 12, 272), (100 + dx + 14, 272), (100 + dx + 26, 286), (100 + dx + 26, 294),
                         (100 + dx - 12, 294)], (30, 32, 38), OUT, OW)
    # back arm
    sh_y = 108 - br
    if arms == "down":
        c.capsule((86, sh_y + 6), (80, 196 - br), 11, shade(coat, 0.78), OUT, OW)
    # torso
    c.poly_outlined([(66, sh_y), (134, sh_y), (140, 198), (60, 198)], coat, OUT, OW)
    if extra:
        extra(c, sh_y)
    # head
    hy = 70 - br
    c.capsule((100, hy + 20), (100, sh_y + 4), 10, shade(skin, 0.85), OUT, OW)
    c.ellipse(102, hy, 27, 30, skin, OUT, OW)
    if hair:
        c.poly([(74, hy - 4), (80, hy - 28), (104, hy - 34), (126, hy - 22), (128, hy - 12), (100, hy - 18),
                (84, hy - 8), (80, hy + 8)], hair)
    ey = hy - 2
    if blink:
        c.line([(112, ey), (122, ey)], OUT, 2.5)
    else:
        c.ellipse(117, ey, 4, 5, OUT)
        c.circle(118, ey - 1.5, 1.3, WHITE)
    c.line([(112, hy + 14), (122, hy + 13)], shade(skin, 0.55), 2.5)
    c.poly([(127, hy - 2), (134, hy + 8), (126, hy + 9)], shade(skin, 0.85))
    if hat:
        hat(c, hy)
    # front arm
    if arms == "down":
        c.capsule((112, sh_y + 8), (118, 192 - br), 11.5, coat, OUT, OW)
        c.circle(119, 198 - br, 9, skin, OUT, OW)
    elif arms == "crossed":
        c.capsule((76, sh_y + 10), (110, sh_y + 44), 11, shade(coat, 0.85), OUT, OW)
        c.capsule((124, sh_y + 10), (86, sh_y + 46), 11.5, coat, OUT, OW)
        c.circle(82, sh_y + 46, 8, skin, OUT, OW)
        c.circle(114, sh_y + 44, 8, skin, OUT, OW)
    elif arms == "clipboard":
        c.capsule((112, sh_y + 8), (124, sh_y + 56), 11.5, coat, OUT, OW)
        c.capsule((124, sh_y + 56), (142, sh_y + 42), 10, coat, OUT, OW)
        c.rect(134, sh_y + 14, 164, sh_y + 56, (120, 90, 60), r=2, outline=OUT, ow=OW)
        c.rect(137, sh_y + 18, 161, sh_y + 53, WHITE)
        for k in range(4):
            c.line([(140, sh_y + 25 + 7 * k), (157, sh_y + 25 + 7 * k)], (120, 130, 150), 1.5)
        c.circle(142, sh_y + 44, 8, skin, OUT, OW)


def npc_scientist(i):
    c = Canvas(200, 300)
    coat = (226, 232, 238)

    def extra(c, sy):
        c.poly([(100, sy), (110, sy), (104, 198), (98, 198)], (90, 140, 180))  # shirt
        c.rect(112, sy + 30, 128, sy + 48, (196, 204, 214))  # pocket
        c.rect(116, sy + 26, 119, sy + 40, CYAN_D)  # pen
        c.rect(76, sy + 34, 94, sy + 46, CYAN, r=2)  # badge
    _human(c, i, coat, (56, 62, 78), SKIN[0], hair=(120, 124, 130), extra=extra, arms="clipboard")
    # glasses
    hy = 70 - i
    c.ring(117, hy - 2, 8, 2.5, OUT)
    c.line([(109, hy - 4), (86, hy - 8)], OUT, 2)
    return c.result()


def npc_engineer(i):
    c = Canvas(200, 300)
    coat = (232, 118, 40)

    def extra(c, sy):
        c.rect(62, 170, 138, 182, (60, 50, 40))  # tool belt
        c.rect(120, 170, 132, 194, (90, 74, 56), r=2)
        for y in (sy + 40, sy + 60):
            c.rect(64, y, 136, y + 6, (240, 230, 120))  # reflective bands

    def hat(c, hy):
        c.ellipse(100, hy - 22, 32, 20, (250, 206, 40), OUT, OW)
        c.rect(66, hy - 18, 140, hy - 10, (250, 206, 40), r=4, outline=OUT, ow=OW)
        c.rect(96, hy - 40, 104, hy - 18, (220, 176, 30))
        c.circle(128, hy - 24, 4, WHITE)
    _human(c, i, coat, shade(coat, 0.8), SKIN[1], hat=hat, extra=extra)
    # wrench in hand
    br = i
    c.line([(119, 198 - br), (128, 246 - br)], STEEL_LL, 7)
    c.ring(129, 252 - br, 8, 4, STEEL_LL)
    return c.result()


def npc_guard(i):
    c = Canvas(200, 300)
    coat = (38, 46, 64)

    def extra(c, sy):
        c.poly([(70, sy + 8), (130, sy + 8), (134, sy + 70), (66, sy + 70)], (28, 32, 40))  # vest
        c.rect(106, sy + 16, 124, sy + 30, AMBER, r=2)  # badge
        c.text(100, sy + 56, "SECURITY", 10, shade(WHITE, 0.8), "Bold")

    def hat(c, hy):
        c.poly([(72, hy - 16), (80, hy - 38), (124, hy - 38), (132, hy - 16)], coat, OUT, OW)
        c.poly([(112, hy - 18), (146, hy - 16), (140, hy - 10), (110, hy - 12)], (20, 22, 28), OUT, 1.5)
        c.rect(96, hy - 34, 108, hy - 24, AMBER, r=2)
    _human(c, i, coat, (30, 36, 50), SKIN[2], hat=hat, extra=extra, arms="crossed")
    # radio light blinks
    c.rect(66, 132 - i, 76, 150 - i, (20, 20, 24), r=2)
    c.circle(71, 136 - i, 2.5, GREEN if i % 2 == 0 else GREEN_D)
    return c.result()


def npc_robot(i):
    c = Canvas(200, 300)
    bob = [0, 2, 4, 2][i]
    body = (196, 170, 60)
    # tracks
    c.rect(46, 246, 154, 292, (36, 40, 48), r=22, outline=OUT, ow=OW)
    for k in range(5):
        c.circle(68 + k * 16, 269, 9, STEEL, OUT, 1.5)
    # column
    c.rect(88, 200 + bob, 112, 248, STEEL, outline=OUT, ow=OW)
    # body
    c.rect(52, 118 + bob, 148, 206 + bob, body, r=10, outline=OUT, ow=OW)
    hazard(c, 56, 190 + bob, 144, 202 + bob, stripe=8)
    c.rect(64, 132 + bob, 136, 176 + bob, (30, 36, 46), r=6)
    for k in range(4):
        col = [GREEN, AMBER, CYAN, RED][(k + i) % 4]
        c.rect(72 + k * 16, 146 + bob, 82 + k * 16, 162 + bob, col, r=2)
    # arms
    c.capsule((54, 134 + bob), (38, 190 + bob), 8, STEEL_L, OUT, OW)
    c.capsule((146, 134 + bob), (166, 178 + bob - 2 * i), 8, STEEL_L, OUT, OW)
    c.arc(170, 184 + bob - 2 * i, 9, 300, 120, 5, STEEL_LL)
    # head
    c.rect(82, 104 + bob, 118, 120 + bob, STEEL, outline=OUT, ow=OW)
    c.ellipse(100, 78 + bob, 38, 30, (214, 188, 74), OUT, OW)
    c.ellipse(112, 78 + bob, 18, 15, (24, 28, 36))
    eye = CYAN if i != 3 else CYAN_D
    c.glow(114, 78 + bob, 26, eye, 0.6 if i != 3 else 0.2)
    c.circle(114, 78 + bob, 8, eye)
    c.line([(86, 50 + bob), (80, 28 + bob)], STEEL_LL, 3)
    c.circle(80, 26 + bob, 5, RED if i % 2 == 0 else RED_D)
    return c.result()


NPCS = [npc_scientist, npc_engineer, npc_guard, npc_robot]


# ------------------------------------------------------------------ effects
def block_anim():
    """8 x 8 frames of 128 x 128: the object breaks into chunks that fly apart,
    tumble, fall and fade, with a dust cloud."""
    rnd = random.Random(7)
    chunks = []
    n = 4
    cell = 128.0 / n
    for gy in range(n):
        for gx in range(n):
            cx, cy = (gx + 0.5) * cell, (gy + 0.5) * cell
            dx, dy = cx - 64, cy - 64
            d = math.hypot(dx, dy) + 1e-3
            sp = rnd.uniform(30, 60)
            pts = []
            for k in range(5):
                a = k * 2 * math.pi / 5 + rnd.uniform(-0.3, 0.3)
                r = cell * rnd.uniform(0.42, 0.62)
                pts.append((math.cos(a) * r, math.sin(a) * r))
            chunks.append(dict(x=cx, y=cy, vx=dx / d * sp + rnd.uniform(-5, 5), vy=dy / d * sp - rnd.uniform(20, 40),
                               spin=rnd.uniform(-4, 4), pts=pts,
                               col=mix((96, 104, 118), (150, 146, 138), rnd.random())))
    puffs = [(rnd.uniform(20, 108), rnd.uniform(30, 110), rnd.uniform(14, 26)) for _ in range(9)]
    frames = []
    for f in range(64):
        t = f / 63.0
        c = Canvas(128, 128, ss=2)
        # dust
        lay = c.layer()
        for (px, py, r) in puffs:
            rr = r * (0.6 + 1.2 * t)
            a = int(150 * (1 - t) ** 1.5 * min(1, t * 8))
            lay.circle(px, py + 10 * t, rr, (120, 118, 112, a))
        c.paste(lay, blur=3)
        # flash
        if t < 0.12:
            c.glow(64, 64, 80, (255, 240, 200), 0.9 * (1 - t / 0.12))
        for ch in chunks:
            tt = t * 1.2
            x = ch["x"] + ch["vx"] * tt
            y = ch["y"] + ch["vy"] * tt + 110 * tt * tt
            sc = max(0.0, 1 - t * 1.1) * (0.75 + 0.25 * min(1.0, t * 20))
            a = ch["spin"] * tt
            if sc <= 0.02:
                continue
            pts = [rot((x + px * sc, y + py * sc), a, (x, y)) for px, py in ch["pts"]]
            alpha = int(255 * min(1.0, (1 - t) * 2.2))
            col = ch["col"] + (alpha,)
            c.poly_outlined(pts, col, (20, 22, 28, alpha), 1.0)
        # sparks early on
        if t < 0.35:
            for k in range(10):
                ang = k * 2 * math.pi / 10 + 0.3
                r0, r1 = 20 + 120 * t, 30 + 150 * t
                c.line([(64 + math.cos(ang) * r0, 64 + math.sin(ang) * r0),
                        (64 + math.cos(ang) * r1, 64 + math.sin(ang) * r1)],
                       (255, 200, 90, int(255 * (1 - t / 0.35))), 2.5)
        frames.append(c.result())
    return sheet(frames, 8, 8)


def shot_anim():
    """8 x 4 frames of 64 x 64: an impact flash, a widening ring and sparks."""
    rnd = random.Random(3)
    sparks = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.6, 1.0)) for _ in range(12)]
    frames = []
    for f in range(32):
        t = f / 31.0
        c = Canvas(64, 64)
        a = 1 - t
        c.glow(32, 32, 34 * (1 - t * 0.5), (255, 230, 160), 0.9 * a)
        c.ring(32, 32, 4 + 24 * t, max(0.5, 5 * a), (255, 210, 120, int(255 * a)))
        if t < 0.45:
            r = 12 * (1 - t / 0.45)
            c.circle(32, 32, r, (255, 255, 255, 255))
        for ang, sp in sparks:
            r0 = (6 + 22 * t) * sp
            r1 = (12 + 28 * t) * sp
            c.line([(32 + math.cos(ang) * r0, 32 + math.sin(ang) * r0),
                    (32 + math.cos(ang) * r1, 32 + math.sin(ang) * r1)], (255, 244, 200, int(255 * a ** 1.2)),
                   max(0.6, 2.6 * a))
        frames.append(c.result())
    return sheet(frames, 8, 4)


def build(res):
    save(camera_head(), res + "/Images/Ingame/Enemy/camera.png")
    save(camera_holder(), res + "/Images/Ingame/Enemy/camera_holder.png")
    save(gate_sheet(), res + "/Images/Ingame/gate.png")
    save(lever_sheet(), res + "/Images/Ingame/lever.png")
    for k, fn in enumerate(NPCS):
        save(sheet([fn(i) for i in range(4)], 4, 1), res + "/Images/Ingame/NPCs/npc%d.png" % (k + 1))
    save(block_anim(), res + "/Images/Ingame/Animations/block_anim.png")
    save(shot_anim(), res + "/Images/Ingame/Animations/shot_anim.png")
