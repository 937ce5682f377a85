"""Screens and interface images: splash, menu, logo, buttons, editor chrome,
icons, in-game windows, restart hint and the dialog card design."""
import math

from canvas import (AMBER, AMBER_D, BG0, BG1, BG2, BG3, CYAN, CYAN_D, GREEN, OUT, RED, STEEL, STEEL_L, STEEL_LL,
                    TEXT2, WHITE, Canvas, hazard, mix, rivets, rot, save, shade)


def backdrop(c, w, h, seed_lines=True):
    """Dark facility wall: vertical gradient, panel seams and a floor glow."""
    c.vgrad(0, 0, w, h, (24, 30, 40), BG0)
    lay = c.layer()
    step = 240 * w / 1920.0
    x = 0
    while x < w:
        lay.rect(x, 0, x + 3, h, (255, 255, 255, 10))
        x += step
    for y in (h * 0.22, h * 0.78):
        lay.rect(0, y, w, y + 3, (255, 255, 255, 12))
    c.paste(lay)


def engine_mark(c, cx, cy, r, col=CYAN):
    """Hexagon with a Q-like ring: the QMALengine mark."""
    pts = [(cx + r * math.cos(math.pi / 6 + k * math.pi / 3), cy + r * math.sin(math.pi / 6 + k * math.pi / 3))
           for k in range(6)]
    c.poly_outlined(pts, BG2, col, r * 0.06)
    c.ring(cx, cy, r * 0.5, r * 0.14, col)
    c.capsule((cx + r * 0.2, cy + r * 0.2), (cx + r * 0.55, cy + r * 0.55), r * 0.08, col)


def splash(w=1920, h=1080):
    c = Canvas(w, h, ss=2)
    backdrop(c, w, h)
    k = w / 1920.0
    c.glow(w / 2, h * 0.42, 700 * k, CYAN_D, 0.35)
    engine_mark(c, w / 2, h * 0.40, 150 * k)
    c.text(w / 2, h * 0.64, "QMALengine", 96 * k, WHITE, "Bold")
    c.text(w / 2, h * 0.72, "2D PHYSICS  ·  LIGHTS  ·  EDITOR", 30 * k, TEXT2, "Medium", spacing=4 * k)
    c.rect(w / 2 - 240 * k, h * 0.85, w / 2 + 240 * k, h * 0.85 + 8 * k, BG3, r=4 * k)
    c.rect(w / 2 - 240 * k, h * 0.85, w / 2 + 40 * k, h * 0.85 + 8 * k, CYAN, r=4 * k)
    c.text(w / 2, h * 0.85 + 40 * k, "Loading...", 26 * k, TEXT2, "Regular")
    return c.result()


def vokra_logo(size=660):
    """The Vokra emblem beside the menu title: a shield with a stylised V whose
    notch holds a camera eye."""
    c = Canvas(size, size, ss=2)
    s = size / 660.0
    cx = size / 2

    def shield(k):
        return [(cx - k * 280 * s, 40 * s + (1 - k) * 300 * s), (cx + k * 280 * s, 40 * s + (1 - k) * 300 * s),
                (cx + k * 280 * s, 40 * s + (1 - k) * 300 * s + k * 340 * s), (cx, 40 * s + (1 - k) * 300 * s + k * 580 * s),
                (cx - k * 280 * s, 40 * s + (1 - k) * 300 * s + k * 340 * s)]
    c.poly_outlined(shield(1.0), BG1, AMBER, 14 * s)
    c.poly(shield(0.86), BG2)
    hazard(c, cx - 230 * s, 92 * s, cx + 230 * s, 130 * s, stripe=22 * s)
    c.poly([(cx - 190 * s, 170 * s), (cx - 112 * s, 170 * s), (cx, 410 * s), (cx - 38 * s, 486 * s)], WHITE)
    c.poly([(cx + 190 * s, 170 * s), (cx + 112 * s, 170 * s), (cx, 410 * s), (cx + 38 * s, 486 * s)], AMBER)
    c.glow(cx, 240 * s, 150 * s, CYAN, 0.7)
    c.circle(cx, 240 * s, 32 * s, CYAN, OUT, 5 * s)
    c.circle(cx - 9 * s, 231 * s, 9 * s, WHITE)
    return c.result()


def menu_bg():
    w, h = 1920, 1080
    c = Canvas(w, h, ss=2)
    backdrop(c, w, h)
    # right side: facility silhouette with catwalk, pipes and a watching camera
    # The level select's map-name row sits at x 950-1355, y 560-865: the catwalk, its hazard band and
    # the pillars stay right of it, so nothing runs behind the typed name.
    lay = c.layer()
    for i, x in enumerate((1440, 1520, 1700, 1790)):
        lay.rect(x, 0, x + 40, h, (30, 37, 48))
    lay.rect(1400, 640, 1920, 664, (40, 48, 62))
    for x in range(1410, 1920, 40):
        lay.rect(x, 664, x + 6, 740, (34, 41, 54))
    lay.rect(1400, 736, 1920, 746, (40, 48, 62))
    lay.rect(1100, 440, 1920, 470, (44, 60, 72))
    lay.rect(1100, 490, 1920, 506, (38, 52, 62))
    c.paste(lay)
    hazard(c, 1400, 664, 1920, 676, stripe=14)
    # camera on the right wall with its sight cone
    cone = c.layer()
    cone.poly([(1600, 250), (1280, 1080), (1920, 1080), (1920, 900)], (232, 66, 58, 26))
    c.paste(cone, blur=6)
    c.rect(1640, 200, 1700, 230, STEEL, outline=OUT, ow=3)
    c.rect(1580, 230, 1680, 280, (200, 206, 214), r=6, outline=OUT, ow=3)
    c.circle(1585, 255, 20, (30, 34, 42), OUT, 3)
    c.glow(1585, 255, 60, RED, 0.8)
    c.circle(1585, 255, 9, RED)
    # title block on the left, above the buttons
    c.text(272, 190, "VOKRA", 150, WHITE, "Bold", anchor="lm", spacing=18)
    c.rect(276, 285, 560, 293, AMBER)
    c.text(276, 340, "Shut the cameras down. Reach the exit.", 34, TEXT2, "Regular", anchor="lm")
    # floor
    c.vgrad(0, 960, w, h, (0, 0, 0, 0), (0, 0, 0, 160))
    hazard(c, 0, h - 14, w, h, stripe=18)
    return c.result()


def plate(w, h, base, edge, chamfer, accent=None, border=None):
    """Button plate with chamfered corners."""
    c = Canvas(w, h)
    k = chamfer
    pts = [(k, 1), (w - 1, 1), (w - 1, h - k), (w - k, h - 1), (1, h - 1), (1, k)]
    c.poly(pts, border if border else edge)
    inset = 4
    pts2 = [(k + inset * 0.6, inset), (w - inset, inset), (w - inset, h - k - inset * 0.4),
            (w - k - inset * 0.4, h - inset), (inset, h - inset), (inset, k + inset * 0.6)]
    c.poly(pts2, base)
    c.vgrad(inset, inset, w - inset, h * 0.45, (255, 255, 255, 22), (255, 255, 255, 0))
    if accent:
        c.poly([(inset, k + inset), (inset + 10, k + inset + 6), (inset + 10, h - inset - 6), (inset, h - inset)],
               accent)
    return c.result()


def menu_button():
    return plate(800, 100, (52, 62, 78), (104, 118, 140), 22, accent=AMBER)


def button():
    # text inputs and plain buttons: dark field with a steel rim
    c = Canvas(300, 60)
    c.rect(0, 0, 300, 60, (96, 110, 130), r=6)
    c.rect(3, 3, 297, 57, (24, 30, 40), r=4)
    c.rect(3, 3, 297, 12, (255, 255, 255, 10), r=4)
    return c.result()


def button_g():
    # grey so that the editor's tints (green Run, yellow Import/Export) show true
    c = Canvas(300, 60)
    c.rect(0, 0, 300, 60, (170, 178, 190), r=6)
    c.rect(3, 3, 297, 57, (96, 104, 116), r=4)
    c.vgrad(3, 3, 297, 28, (255, 255, 255, 30), (255, 255, 255, 0))
    c.rect(3, 51, 297, 57, (70, 76, 86), r=3)
    return c.result()


def editor_bg_t():
    c = Canvas(1920, 120)
    c.vgrad(0, 0, 1920, 120, (30, 36, 46), (20, 24, 32))
    c.rect(0, 114, 1920, 117, AMBER_D)
    c.rect(0, 117, 1920, 120, OUT)
    return c.result()


def editor_bg_r():
    c = Canvas(400, 1080)
    c.vgrad(0, 0, 400, 120, (30, 36, 46), (20, 24, 32))
    c.rect(0, 114, 400, 117, AMBER_D)
    c.rect(0, 117, 400, 120, OUT)
    c.vgrad(0, 120, 400, 1080, (26, 31, 40), (18, 22, 29))
    c.rect(0, 120, 4, 1080, (60, 70, 86))
    c.rect(4, 120, 6, 1080, OUT)
    return c.result()


# ------------------------------------------------------------------ icons (white, so tints show)
ICON_FILL = (240, 244, 248)


def arrow_right():
    c = Canvas(128, 128)
    pts = [(18, 48), (66, 48), (66, 18), (114, 64), (66, 110), (66, 80), (18, 80)]
    c.poly_outlined(pts, ICON_FILL, OUT, 5)
    c.poly([(22, 52), (70, 52), (70, 60), (22, 60)], (255, 255, 255))
    return c.result()


def resize_icon():
    c = Canvas(64, 64)
    a, b = (12, 12), (52, 52)
    c.capsule(a, b, 5, OUT)
    for tip, d in ((b, -1), (a, 1)):
        c.poly_outlined([tip, (tip[0] + 22 * d, tip[1]), (tip[0], tip[1] + 22 * d)], ICON_FILL, OUT, 3)
    c.capsule((18, 18), (46, 46), 3, ICON_FILL)
    return c.result()


def rotate_icon():
    c = Canvas(64, 64)
    c.arc(32, 32, 20, 40, 320, 11, OUT)
    c.arc(32, 32, 20, 44, 316, 6, ICON_FILL)
    tip = (32 + 20 * math.cos(math.radians(40)), 32 + 20 * math.sin(math.radians(40)))
    c.poly_outlined([(tip[0] - 12, tip[1] - 2), (tip[0] + 12, tip[1] - 2), (tip[0], tip[1] + 14)], ICON_FILL, OUT,
                    2.5)
    return c.result()


def change_row():
    c = Canvas(128, 128)
    c.rect(8, 8, 120, 120, (40, 48, 62), r=14, outline=OUT, ow=3)
    for y, col in ((30, AMBER), (76, CYAN)):
        for k in range(3):
            c.rect(18 + k * 26, y, 38 + k * 26, y + 22, col, r=4)
    # swap arrows
    c.capsule((104, 34), (104, 94), 4, ICON_FILL)
    c.poly([(92, 44), (116, 44), (104, 24)], ICON_FILL)
    c.poly([(92, 84), (116, 84), (104, 104)], ICON_FILL)
    return c.result()


def button_slide():
    c = Canvas(64, 64)
    c.rect(6, 6, 58, 58, (52, 62, 78), r=10, outline=OUT, ow=2)
    c.poly([(32, 12), (46, 28), (18, 28)], ICON_FILL)
    c.poly([(32, 52), (46, 36), (18, 36)], ICON_FILL)
    return c.result()


def set_precreated_path():
    c = Canvas(150, 70)
    c.rect(2, 2, 148, 68, (52, 62, 78), r=10, outline=OUT, ow=2)
    for k, col in enumerate((CYAN, AMBER, GREEN)):
        x = 14 + k * 12
        c.rect(x, 14 + k * 4, x + 40, 50 + k * 4, shade(col, 0.7), r=3, outline=OUT, ow=1.5)
        c.rect(x + 4, 18 + k * 4, x + 36, 32 + k * 4, col, r=2)
    c.arc(112, 35, 18, 20, 300, 6, ICON_FILL)
    c.poly([(126, 40), (138, 28), (140, 46)], ICON_FILL)
    return c.result()


# ------------------------------------------------------------------ in-game windows
def window(won):
    w, h = 900, 750
    c = Canvas(w, h, ss=2)
    col = GREEN if won else RED
    c.rect(10, 10, w - 10, h - 10, (18, 22, 29, 240), r=18, outline=shade(col, 0.6), ow=6)
    c.rect(30, 30, w - 30, 250, (28, 34, 44), r=12)
    hazard(c, 30, 30, w - 30, 46, stripe=16, col1=col)
    c.glow(w / 2, 140, 500, col, 0.3)
    if won:
        c.text(w / 2, 125, "LEVEL COMPLETE", 78, WHITE, "Bold")
        # Only what every win is. The game writes "The next level is unlocked." under it, at
        # y 222 of this window in this font, size and colour, when a win did leave it unlocked.
        c.text(w / 2, 185, "Gate reached.", 30, mix(col, WHITE, 0.5), "Regular")
    else:
        c.text(w / 2, 125, "LEVEL FAILED", 78, WHITE, "Bold")
        c.text(w / 2, 200, "Restart the level and try again.", 30, mix(col, WHITE, 0.5), "Regular")
    # the two buttons sit at y 325-425 and 475-575 of this window
    c.rect(140, 312, w - 140, 438, (255, 255, 255, 8), r=10)
    c.rect(140, 462, w - 140, 588, (255, 255, 255, 8), r=10)
    c.text(w / 2, 660, "R  restarts   ·   Escape  leaves", 28, TEXT2, "Regular")
    for x in (50, w - 50):
        rivets(c, [(x, 690), (x, 60 + 230)], 5)
    return c.result()


def restart_level():
    c = Canvas(600, 76)
    c.rect(2, 6, 66, 70, (52, 62, 78), r=10, outline=STEEL_LL, ow=2)
    c.text(34, 38, "R", 44, WHITE, "Bold")
    c.text(86, 38, "Restart level", 44, WHITE, "Medium", anchor="lm")
    return c.result()


def design_card():
    """Dialog card design: page {0, 0, 500, 500}, close button {0, 500, 300, 100}."""
    c = Canvas(500, 600)
    c.rect(4, 4, 496, 496, (20, 25, 33, 245), r=16, outline=(90, 104, 124), ow=4)
    c.rect(16, 16, 484, 86, (32, 39, 50), r=10)
    c.rect(16, 86, 484, 90, AMBER)
    c.rect(16, 400, 484, 402, (60, 70, 86))
    for x, y in ((24, 476), (476, 476)):
        c.circle(x, y, 4, (80, 92, 110))
    c.rect(6, 506, 294, 594, (52, 62, 78), r=10, outline=AMBER, ow=3)
    c.vgrad(6, 506, 294, 540, (255, 255, 255, 30), (255, 255, 255, 0))
    return c.result()


def build(res):
    img = res + "/Images"
    save(splash(), img + "/QMALengine-screen.png")
    save(menu_bg(), img + "/Menu/menu_bg.png")
    save(menu_button(), img + "/Menu/menu_button.png")
    save(vokra_logo(), img + "/Menu/vemo.png")
    save(editor_bg_t(), img + "/Editor/editor_bg_t.png")
    save(editor_bg_r(), img + "/Editor/editor_bg_r.png")
    save(button(), img + "/Editor/button.png")
    save(button_g(), img + "/Editor/button_g.png")
    save(button_slide(), img + "/Icons/button_slide.png")
    save(set_precreated_path(), img + "/Icons/set_precreated_path.png")
    save(arrow_right(), img + "/Icons/arrow_right.png")
    save(resize_icon(), img + "/Icons/resize.png")
    save(rotate_icon(), img + "/Icons/rotate.png")
    save(change_row(), img + "/Icons/change-row.png")
    save(window(True), img + "/Ingame/win-window.png")
    save(window(False), img + "/Ingame/lose-window.png")
    save(restart_level(), img + "/Ingame/restart_level.png")
    save(design_card(), res + "/Designes/QM-design_g.png")
