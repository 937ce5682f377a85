"""The player character: body sheet (8 x 3 frames of 200 x 300), head, arms, gun,
shot and health icon.

The body frames carry no head and no arms: the game places those part images
per frame from its shoulder and neck offset tables, which are repeated here so
that the torso is drawn exactly under the points where the parts are pinned.
"""
import math

from canvas import (AMBER, AMBER_D, CYAN, CYAN_D, OUT, RED, STEEL_L, WHITE, Canvas, mix, rot, shade, sheet)

# Shoulder (arm pivot) and neck (head pivot) per body frame, px from the body
# centre, figure facing right.
ARM = [(10.7, -59.1), (11.2, -58.0), (11.8, -56.5), (11.0, -55.2), (11.0, -53.9), (10.9, -55.0), (11.1, -56.8),
       (10.9, -58.3), (11.4, -60.6), (11.5, -58.6), (11.7, -57.3), (12.2, -55.4), (12.0, -50.0), (11.8, -50.9),
       (12.1, -53.1), (12.6, -54.6), (21.2, -45.4), (19.5, -46.0), (17.4, -46.2), (18.6, -46.1), (-13.4, -40.2),
       (-12.2, -40.8), (-11.6, -41.5), (-10.4, -41.9)]
HEAD = [(20.0, -82.5), (20.0, -81.8), (20.0, -80.5), (20.0, -79.5), (20.0, -78.4), (20.0, -79.3), (20.0, -80.9),
        (20.0, -82.1), (20.0, -84.1), (20.0, -82.8), (20.0, -81.3), (20.0, -79.4), (20.0, -74.2), (20.0, -75.5),
        (20.0, -77.3), (20.0, -78.8), (27.0, -70.5), (24.6, -70.5), (21.5, -70.9), (23.2, -70.6), (-9.4, -63.9),
        (-8.3, -64.5), (-8.0, -65.0), (-7.0, -65.0)]
GUN_OFFSET = (93.6, 9.0)
ARM_PIVOT = (0.15, 0.44)
GUN_PIVOT = (0.41, 0.66)
HEAD_PIVOT = (0.47, 0.6)
PART = 120  # drawn size of head, arms and gun in world px

SUIT = (60, 86, 120)
SUIT_L = (86, 118, 158)
SUIT_D = (38, 54, 78)
BOOT = (28, 32, 40)
GROUND_Y = 294.0
THIGH, SHIN = 64.0, 62.0
OW = 2.2  # outline width


def ik(hip, ankle, knee_forward=1):
    """Two-bone leg: returns knee and the (possibly pulled in) ankle."""
    dx, dy = ankle[0] - hip[0], ankle[1] - hip[1]
    d = math.hypot(dx, dy)
    maxd = THIGH + SHIN - 0.5
    if d > maxd:
        ankle = (hip[0] + dx / d * maxd, hip[1] + dy / d * maxd)
        dx, dy, d = ankle[0] - hip[0], ankle[1] - hip[1], maxd
    a = math.atan2(dy, dx)
    cos_k = (THIGH * THIGH + d * d - SHIN * SHIN) / (2 * THIGH * d)
    k = math.acos(max(-1.0, min(1.0, cos_k)))
    ang = a - k * knee_forward  # knee bends towards +x for a figure facing right
    knee = (hip[0] + THIGH * math.cos(ang), hip[1] + THIGH * math.sin(ang))
    return knee, ankle


def draw_leg(c, hip, ankle, col, col_d, toe_dir=1.0):
    knee, ankle = ik(hip, ankle)
    c.capsule(hip, knee, 14, col, OUT, OW)
    c.capsule(knee, ankle, 11.5, col, OUT, OW)
    mid = ((hip[0] * 0.45 + knee[0] * 0.55), (hip[1] * 0.45 + knee[1] * 0.55))
    c.capsule(mid, (knee[0] * 0.8 + hip[0] * 0.2, knee[1] * 0.8 + hip[1] * 0.2), 4, AMBER if col == SUIT else AMBER_D)
    # knee pad
    c.circle(knee[0] + 1, knee[1], 7.5, col_d, OUT, 1.5)
    # boot
    bx, by = ankle
    boot = [(bx - 11, by - 9), (bx + 8, by - 9), (bx + 24 * toe_dir, by + 2), (bx + 24 * toe_dir, by + 9),
            (bx - 13, by + 9)]
    if toe_dir < 0:
        boot = [(2 * bx - x, y) for x, y in boot]
    c.poly_outlined(boot, BOOT, OUT, OW)
    c.rect(min(boot[4][0], boot[3][0]) + 2, by + 5, max(boot[4][0], boot[3][0]) - 2, by + 9, AMBER_D)


def body_pose(f):
    """Hip position and both ankle targets for body frame f (0..23)."""
    ax, ay = ARM[f]
    sh = (100 + ax, 150 + ay)
    if f < 16:  # run: two strides of 8 frames
        lean = (-0.16, 1.0)
    elif f < 20:  # fall
        lean = (-0.28, 1.0)
    else:  # stand, weapon ready
        lean = (-0.04, 1.0)
    n = math.hypot(*lean)
    torso = 74.0
    hip = (sh[0] + lean[0] / n * torso, sh[1] + lean[1] / n * torso)
    ankle_y = GROUND_Y - 9
    if f < 16:
        legs = []
        for ph in ((f / 16.0) % 1.0, (f / 16.0 + 0.5) % 1.0):
            stance = 0.42
            if ph < stance:
                t = ph / stance
                x = 100 + 44 - 88 * t
                y = ankle_y
            else:
                t = (ph - stance) / (1 - stance)
                e = 0.5 - 0.5 * math.cos(math.pi * t)
                x = 100 - 44 + 96 * e
                y = ankle_y - 52 * math.sin(math.pi * t) ** 1.3
            legs.append((x, y))
    elif f < 20:
        i = f - 16
        legs = [(hip[0] + 38 + 3 * i, hip[1] + 88 - 5 * i), (hip[0] - 24 - 2 * i, hip[1] + 112 - 2 * i)]
    else:
        legs = [(hip[0] + 30, ankle_y), (hip[0] - 26, ankle_y)]
    return sh, hip, legs


def body_frame(f):
    c = Canvas(200, 300)
    sh, hip, legs = body_pose(f)
    hx, hy = HEAD[f]
    neck = (100 + hx, 150 + hy)
    # far leg, darker
    draw_leg(c, (hip[0] - 3, hip[1]), legs[1], shade(SUIT, 0.72), shade(SUIT_D, 0.8))
    # backpack on the far side of the torso
    ang = math.atan2(hip[0] - sh[0], hip[1] - sh[1])
    def tp(x, y):  # torso-local point (x across, y along shoulder->hip), around the shoulder
        return rot((sh[0] + x, sh[1] + y), -ang, sh)
    pack = [tp(-40, -10), tp(-18, -12), tp(-18, 52), tp(-40, 48)]
    c.poly_outlined(pack, shade(STEEL_L, 0.8), OUT, OW)
    c.poly([tp(-36, 0), tp(-28, 0), tp(-28, 14), tp(-36, 14)], CYAN)
    c.poly([tp(-36, 22), tp(-22, 22), tp(-22, 26), tp(-36, 26)], shade(STEEL_L, 0.55))
    # neck
    c.capsule((neck[0] - 3, neck[1] + 6), (sh[0] - 2, sh[1]), 8, SUIT_D, OUT, OW)
    # torso
    torso = [tp(-23, -16), tp(16, -18), tp(25, 8), tp(19, 62), tp(-22, 67), tp(-27, 20)]
    c.poly_outlined(torso, SUIT, OUT, OW)
    c.poly([tp(-4, -10), tp(14, -11), tp(19, 8), tp(15, 40), tp(-2, 40)], SUIT_L)
    c.poly([tp(5, 8), tp(18, 8), tp(17, 16), tp(5, 16)], AMBER)  # chest stripe
    c.poly([tp(-20, 56), tp(18, 54), tp(17, 66), tp(-20, 68)], shade(SUIT_D, 0.85))  # belt
    c.poly([tp(0, 56), tp(9, 56), tp(9, 66), tp(0, 66)], AMBER_D)  # buckle
    # near leg
    draw_leg(c, (hip[0] + 3, hip[1] + 1), legs[0], SUIT, SUIT_D)
    return c.result()


def body_sheet():
    return sheet([body_frame(f) for f in range(24)], 8, 3)


# ---------------------------------------------------------------- parts (drawn at 2x)
PS = 2


def head():
    c = Canvas(PART * PS, PART * PS)
    s = PS
    px, py = HEAD_PIVOT[0] * PART, HEAD_PIVOT[1] * PART  # neck pin
    # collar
    c.capsule((px * s - 2 * s, py * s - 4 * s), (px * s, py * s + 6 * s), 9 * s, SUIT_D, OUT, OW * s)
    # helmet shell
    cx, cy, r = 58, 42, 28
    c.circle(cx * s, cy * s, r * s, SUIT, OUT, OW * s)
    c.poly([((cx - r + 2) * s, (cy + 4) * s), ((cx + r - 1) * s, (cy + 4) * s), ((cx + r - 3) * s, (cy + 20) * s),
            ((cx + 4) * s, (cy + 28) * s), ((cx - r + 6) * s, (cy + 20) * s)], SUIT_D)
    # top ridge and crest stripe
    c.arc(cx * s, cy * s, (r - 5) * s, 200, 300, 5 * s, SUIT_L)
    c.capsule(((cx - 6) * s, (cy - r + 2) * s), ((cx + 12) * s, (cy - r + 5) * s), 3 * s, AMBER)
    # visor, facing +x
    vis = [((cx + 2) * s, (cy - 10) * s), ((cx + r + 5) * s, (cy - 8) * s), ((cx + r + 6) * s, (cy + 8) * s),
           ((cx + 4) * s, (cy + 10) * s)]
    c.poly_outlined(vis, CYAN_D, OUT, OW * s)
    c.poly([((cx + 8) * s, (cy - 6) * s), ((cx + r + 2) * s, (cy - 5) * s), ((cx + r + 2) * s, (cy - 1) * s),
            ((cx + 8) * s, (cy - 2) * s)], CYAN)
    c.glow((cx + r) * s, (cy) * s, 10 * s, CYAN, 0.5)
    # ear piece with a small light
    c.circle((cx - 12) * s, (cy + 4) * s, 8 * s, STEEL_L, OUT, 1.5 * s)
    c.circle((cx - 12) * s, (cy + 4) * s, 3 * s, AMBER)
    c.capsule(((cx - 18) * s, (cy - 6) * s), ((cx - 26) * s, (cy - 24) * s), 1.5 * s, STEEL_L)
    c.circle((cx - 26) * s, (cy - 24) * s, 2.5 * s, RED)
    return c.result()


def arm(front=True):
    c = Canvas(PART * PS, PART * PS)
    s = PS
    px, py = ARM_PIVOT[0] * PART, ARM_PIVOT[1] * PART
    hand = (px + GUN_OFFSET[0], py + GUN_OFFSET[1])  # where the gun grip is pinned
    col = SUIT if front else shade(SUIT, 0.72)
    cold = SUIT_D if front else shade(SUIT_D, 0.8)
    if front:
        elbow = (px + 46, py + 8)
        hand_p = hand
    else:
        elbow = (px + 40, py + 16)
        hand_p = (hand[0] - 6, hand[1] + 5)
    c.capsule((px * s, py * s), (elbow[0] * s, elbow[1] * s), 10 * s, col, OUT, OW * s)
    c.capsule((elbow[0] * s, elbow[1] * s), (hand_p[0] * s, hand_p[1] * s), 8.5 * s, col, OUT, OW * s)
    # forearm guard
    mid = ((elbow[0] + hand_p[0]) / 2, (elbow[1] + hand_p[1]) / 2)
    c.capsule(((elbow[0] + 6) * s, (elbow[1] + 0.5) * s), (mid[0] * s, mid[1] * s), 6 * s, cold)
    # glove
    c.circle(hand_p[0] * s, hand_p[1] * s, 8.5 * s, (34, 38, 46), OUT, OW * s)
    # shoulder pad
    c.ellipse((px + 3) * s, (py - 2) * s, 15 * s, 13 * s, cold if front else shade(SUIT_D, 0.7), OUT, OW * s)
    if front:
        c.rect((px - 6) * s, (py - 9) * s, (px + 12) * s, (py - 5) * s, AMBER, r=2 * s)
    return c.result()


def gun():
    c = Canvas(PART * PS, PART * PS)
    s = PS
    px, py = GUN_PIVOT[0] * PART, GUN_PIVOT[1] * PART  # grip pin

    def P(pts):
        return [((px + x) * s, (py + y) * s) for x, y in pts]
    body_c = (70, 78, 92)
    # grip
    c.poly_outlined(P([(-6, -4), (6, -4), (10, 20), (-2, 20)]), (38, 42, 50), OUT, OW * s)
    # stock
    c.poly_outlined(P([(-36, -16), (-16, -16), (-16, -2), (-30, 2), (-38, 0)]), (44, 50, 60), OUT, OW * s)
    # main body
    c.poly_outlined(P([(-20, -20), (34, -20), (40, -14), (40, -2), (-20, -2)]), body_c, OUT, OW * s)
    # barrel
    c.poly_outlined(P([(40, -15), (64, -15), (66, -12), (66, -6), (40, -6)]), (52, 58, 70), OUT, OW * s)
    c.rect((px + 62) * s, (py - 14) * s, (px + 66) * s, (py - 7) * s, CYAN)
    c.glow((px + 66) * s, (py - 10.5) * s, 9 * s, CYAN, 0.7)
    # energy cell and top rail
    c.rect((px - 12) * s, (py - 16) * s, (px + 14) * s, (py - 9) * s, CYAN_D)
    c.rect((px - 10) * s, (py - 15) * s, (px + 6) * s, (py - 10) * s, CYAN)
    c.rect((px + 18) * s, (py - 24) * s, (px + 34) * s, (py - 20) * s, STEEL_L, outline=OUT, ow=1.2 * s)
    c.rect((px + 18) * s, (py - 8) * s, (px + 36) * s, (py - 5) * s, AMBER)
    # trigger guard
    c.arc((px + 10) * s, (py + 2) * s, 6 * s, 0, 180, 2.5 * s, OUT)
    return c.result()


def shot():
    """Bolt drawn 60 x 15 with the head at 80 % of its length; tinted red for camera shots."""
    c = Canvas(128, 32)
    lay = c.layer()
    for i in range(40):
        t = i / 39.0
        x = 6 + t * 96
        r = 2 + 6.5 * t
        lay.circle(x, 16, r, (255, 255, 255, int(30 + 160 * t ** 2)))
    c.paste(lay, blur=1.5)
    c.glow(102, 16, 26, (255, 255, 255), 0.55)
    c.ellipse(100, 16, 14, 7.5, (255, 255, 255))
    c.ellipse(104, 16, 8, 4.5, (255, 255, 255))
    return c.result()


def health():
    c = Canvas(80, 80)
    # heart from two circles and a triangle, outlined
    def heart(cv, scale, col, dx=0, dy=0):
        cx, cy = 40 + dx, 42 + dy
        r = 15 * scale
        cv.circle(cx - 13 * scale, cy - 9 * scale, r, col)
        cv.circle(cx + 13 * scale, cy - 9 * scale, r, col)
        cv.poly([(cx - 27.5 * scale, cy - 4 * scale), (cx + 27.5 * scale, cy - 4 * scale), (cx, cy + 27 * scale)], col)
    c.glow(40, 42, 40, RED, 0.35)
    heart(c, 1.12, OUT)
    heart(c, 1.0, RED)
    lay = c.layer()
    heart(lay, 0.62, shade(RED, 1.25), -4, -5)
    c.paste(lay, opacity=0.8)
    c.ellipse(28, 30, 6, 4, (255, 230, 230))
    return c.result()


def assemble(frame, scale=1.0, aim=0.0):
    """The whole figure for one body frame, facing right, as the game draws it
    (back arm, body, gun, head, front arm); used for previews and tutorial art."""
    body = body_sheet_cache()[frame]
    W, H = 360, 360
    cv = Canvas(W, H, ss=1)
    cx, cy = 150, 190  # body centre inside the preview
    ax, ay = ARM[frame]
    hx, hy = HEAD[frame]
    armp = (cx + ax, cy + ay)

    def put(img, pivot, at, angle):
        im = img.resize((PART, PART))
        im = im.rotate(-math.degrees(angle), resample=3, center=(pivot[0] * PART, pivot[1] * PART), expand=False)
        cv.im.alpha_composite(im, (int(round(at[0] - pivot[0] * PART)), int(round(at[1] - pivot[1] * PART))))
    put(ARMB, ARM_PIVOT, armp, aim)
    cv.im.alpha_composite(body, (cx - 100, cy - 150))
    g = rot((armp[0] + GUN_OFFSET[0], armp[1] + GUN_OFFSET[1]), aim, armp)
    put(GUN, GUN_PIVOT, g, aim)
    ha = aim * 0.75 if aim < 0 else aim / 3.0
    put(HEADI, HEAD_PIVOT, (cx + hx, cy + hy), ha)
    put(ARMF, ARM_PIVOT, armp, aim)
    im = cv.im
    if scale != 1.0:
        im = im.resize((int(W * scale), int(H * scale)), 1)
    return im


_cache = {}


def body_sheet_cache():
    if "frames" not in _cache:
        _cache["frames"] = [body_frame(f) for f in range(24)]
    return _cache["frames"]


ARMB = ARMF = GUN = HEADI = None


def build(out):
    global ARMB, ARMF, GUN, HEADI
    from canvas import save
    frames = body_sheet_cache()
    save(sheet(frames, 8, 3), out + "/body.png")
    HEADI, ARMF, ARMB, GUN = head(), arm(True), arm(False), gun()
    save(HEADI, out + "/head.png")
    save(ARMF, out + "/armf.png")
    save(ARMB, out + "/armb.png")
    save(GUN, out + "/gun.png")
    save(shot(), out + "/shot.png")
    save(health(), out + "/health.png")


def load_parts(out):
    global ARMB, ARMF, GUN, HEADI
    from PIL import Image
    HEADI = Image.open(out + "/head.png").convert("RGBA")
    ARMF = Image.open(out + "/armf.png").convert("RGBA")
    ARMB = Image.open(out + "/armb.png").convert("RGBA")
    GUN = Image.open(out + "/gun.png").convert("RGBA")
