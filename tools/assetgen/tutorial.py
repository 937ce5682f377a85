"""The five tutorial pages (1920 x 1080). The top-left corner (back arrow) and
the top-right corner (page buttons, x 1325-1825, y 77-152) are left clear."""
from PIL import Image

from canvas import (AMBER, BG1, BG2, BG3, CYAN, GREEN, OUT, RED, STEEL, STEEL_L, TEXT2, WHITE, Canvas, hazard,
                    shade)

W, H = 1920, 1080


def page(title, subtitle, n):
    c = Canvas(W, H, ss=2)
    c.vgrad(0, 0, W, H, (24, 30, 40), (12, 15, 20))
    c.text(120, 78, title, 58, WHITE, "Bold", anchor="lm")
    c.text(122, 132, subtitle, 28, TEXT2, "Regular", anchor="lm")
    c.rect(120, 165, 420, 171, AMBER)
    c.text(W - 60, H - 40, "%d / 5" % n, 26, TEXT2, "Medium", anchor="rm")
    hazard(c, 0, H - 10, W, H, stripe=16)
    return c


def card(c, x, y, w, h, heading, accent=AMBER):
    c.rect(x, y, x + w, y + h, (30, 37, 48), r=14, outline=(56, 66, 82), ow=2)
    c.rect(x, y, x + 8, y + h, accent, r=4)
    c.text(x + 32, y + 42, heading, 32, WHITE, "Bold", anchor="lm")


def key(c, x, y, label, w=None):
    w = w or max(64, c.text_width(label, 30, "Bold") + 34)
    c.rect(x, y, x + w, y + 64, (14, 17, 22), r=10)
    c.rect(x, y, x + w, y + 58, (68, 80, 98), r=10, outline=(120, 134, 156), ow=2)
    c.text(x + w / 2, y + 29, label, 30, WHITE, "Bold")
    return x + w


def mouse(c, x, y, left=True):
    c.rect(x, y, x + 46, y + 66, (68, 80, 98), r=22, outline=(120, 134, 156), ow=2)
    if left:
        c.rect(x + 2, y + 2, x + 22, y + 28, AMBER, r=10)
    c.line([(x + 23, y + 2), (x + 23, y + 28)], (30, 36, 46), 2)
    return x + 46


def row(c, x, y, keys, text, tw=560):
    kx = x
    for k in keys:
        if k == "LMB":
            kx = mouse(c, kx, y - 4) + 12
        elif k == "WHEEL":
            kx = mouse(c, kx, y - 4, left=False) + 12
            c.rect(kx - 35, y + 6, kx - 23, y + 24, AMBER, r=5)
        else:
            kx = key(c, kx, y, k) + 12
    c.wrap(x + 250, y + 8, text, 27, (214, 222, 232), tw, "Regular")


def sprite(c, img, x, y, h):
    w = img.size[0] * h / img.size[1]
    c.paste_image(img, x, y, w, h)


def tutorial_game(res, figure):
    c = page("HOW TO PLAY", "Shut the facility's cameras down, switch every lever on and reach the open gate.", 1)
    card(c, 100, 210, 900, 800, "Controls")
    rows = [(["A", "D"], "Run left and right."),
            (["W"], "Jump, while standing on something."),
            (["LMB"], "Shoot where the mouse points. The arm and gun follow the mouse."),
            (["E"], "Use a lever: stand at it and press E."),
            (["R"], "Restart the level at any moment."),
            (["Esc"], "Leave the level and go back to the menu.")]
    y = 290
    for keys, text in rows:
        row(c, 140, y, keys, text, 580)
        y += 112
    card(c, 1040, 210, 780, 800, "Goal", CYAN)
    im = Image.open
    cam = im(res + "/Images/Ingame/Enemy/camera.png").convert("RGBA")
    hold = im(res + "/Images/Ingame/Enemy/camera_holder.png").convert("RGBA")
    lever = im(res + "/Images/Ingame/lever.png").convert("RGBA")
    gate = im(res + "/Images/Ingame/gate.png").convert("RGBA")
    health = im(res + "/Images/Ingame/Player/health.png").convert("RGBA")
    # cameras
    c.paste_image(hold, 1090, 290, 75, 105)
    c.paste_image(cam.transpose(Image.FLIP_LEFT_RIGHT), 1082, 356, 90, 45)
    c.wrap(1210, 290, "Security cameras turn to you and fire. Each one takes 5 hits to go down.", 27,
           (214, 222, 232), 570)
    # levers
    w5 = lever.size[0] // 5
    c.paste_image(lever.crop((0, 0, w5, lever.size[1])), 1070, 450, 54, 90)
    c.paste_image(lever.crop((4 * w5, 0, 5 * w5, lever.size[1])), 1130, 450, 54, 90)
    c.wrap(1210, 460, "Levers start off. Press E beside one to switch it on; some switch off again after a while.",
           27, (214, 222, 232), 570)
    # gate
    gw = gate.size[0] // 2
    c.paste_image(gate.crop((0, 0, gw, gate.size[1])), 1060, 600, 60, 70)
    c.paste_image(gate.crop((gw, 0, 2 * gw, gate.size[1])), 1126, 600, 60, 70)
    c.wrap(1210, 610, "The gate opens when every camera is down and every lever is on. Reach it to win and unlock"
           " the next level.", 27, (214, 222, 232), 570)
    # health
    for k in range(5):
        c.paste_image(health, 1070 + k * 26, 790, 24, 24)
    c.wrap(1210, 770, "You have 5 health points. A camera hit costs one; falling out of the level costs all of them.",
           27, (214, 222, 232), 570)
    c.paste_image(figure, 1560, 840, 170, 170)
    return c.result()


def editor_mock(c, x, y, w, h, highlight=None):
    """A small drawing of the editor screen: top bar, editing area and side panel."""
    s = w / 1920.0
    c.rect(x, y, x + w, y + h, (40, 70, 60), r=6)
    c.rect(x, y, x + w, y + 120 * s, (30, 36, 46), r=6)
    c.rect(x + 1520 * s, y, x + w, y + h, (26, 31, 40))
    for k in range(6):
        c.rect(x + (76 + k * 242) * s, y + 10 * s, x + (76 + k * 242 + 222) * s, y + 70 * s,
               (96, 104, 116) if highlight != "tabs" else AMBER, r=3)
    for k in range(4):
        c.rect(x + (76 + k * 291) * s, y + 75 * s, x + (76 + k * 291 + 270) * s, y + 115 * s,
               (70, 78, 90) if highlight != "toggles" else CYAN, r=3)
    c.rect(x + 6 * s, y + 10 * s, x + 66 * s, y + 70 * s, AMBER if highlight == "change" else STEEL, r=3)
    c.rect(x + 1525 * s, y + 10 * s, x + 1715 * s, y + 70 * s, (40, 160, 70), r=3)
    c.rect(x + 1725 * s, y + 10 * s, x + 1915 * s, y + 70 * s, (170, 160, 50), r=3)
    for k in range(8):
        c.rect(x + 1560 * s, y + (200 + k * 100) * s, x + 1880 * s, y + (250 + k * 100) * s, (52, 60, 74), r=3)
    if highlight == "panel":
        c.rect(x + 1520 * s, y + 120 * s, x + w, y + h, (0, 0, 0, 0), outline=AMBER, ow=3)


def tutorial_editor_main(res):
    c = page("LEVEL EDITOR", "\"Create level\" opens the editor with an empty map on the Import/Export tab.", 2)
    editor_mock(c, 100, 210, 960, 540)
    labels = [(150, 780, "Tabs: each kind of object has its own tab and side panel."),
              (150, 830, "Row A: Player, Gate, Enemies, Levers, Dialogs, NPCs."),
              (150, 880, "Row B: Backgrounds, Surfaces, Boxes, Circles, Lights."),
              (150, 930, "The square button at the top left swaps the two rows; the arrow below it goes back.")]
    y = 780
    for x, _, t in labels:
        c.circle(x - 22, y + 16, 6, AMBER)
        y = c.wrap(x, y, t, 27, (214, 222, 232), 880) + 8
    card(c, 1110, 210, 710, 800, "View and toolbar", CYAN)
    rows = [(["WHEEL"], "Zoom in and out."),
            (["W", "A", "S", "D"], "Pan the view."),
            (["Space"], "Test play on and off (or the green Run button)."),
            (["Esc"], "Ends test play; otherwise offers to save and goes to the menu.")]
    y = 290
    for keys, text in rows:
        kx = 1150
        for k in keys:
            if k == "WHEEL":
                kx = mouse(c, kx, y - 4, left=False) + 12
            else:
                kx = key(c, kx, y, k) + 10
        y = c.wrap(1150, y + 76, text, 27, (214, 222, 232), 630) + 24
    c.wrap(1150, y, "Show toggles under the tabs switch ground lines, lights, the camera area and the fall edge"
           " on and off. The yellow Import/Export button opens the file tab.", 26, TEXT2, 630)
    return c.result()


def tutorial_editor_1(res):
    c = page("EDITING OBJECTS", "Cameras, levers, dialogs, NPCs, backgrounds, boxes, circles and lights all work alike.",
             3)
    card(c, 100, 210, 860, 800, "Mouse")
    items = [("Click", "an object in the view to select it; the others fade."),
             ("Drag", "the selected object to move it."),
             ("Yellow handle", "drag it to resize the object."),
             ("Green handle", "rotates the object around its centre."),
             ("ADD", "in the panel puts a new object in the middle of the view."),
             ("Panel fields", "click one, type a number, press Enter to apply it. Angles are in degrees.")]
    y = 290
    resize = Image.open(res + "/Images/Icons/resize.png").convert("RGBA")
    rotate = Image.open(res + "/Images/Icons/rotate.png").convert("RGBA")
    for head, text in items:
        c.text(140, y, head, 28, AMBER, "Bold", anchor="la")
        c.wrap(140, y + 40, text, 27, (214, 222, 232), 720)
        y += 114
    c.paste_image(_tint(resize, (255, 255, 0)), 880, 514, 48, 48)
    c.paste_image(_tint(rotate, (0, 255, 0)), 880, 628, 48, 48)
    card(c, 1000, 210, 820, 800, "Keys on an object tab", CYAN)
    rows = [(["C"], "Centre the view on the selected object."),
            (["Q", "E"], "Select the previous or the next object."),
            (["Delete"], "Remove the selected object."),
            (["L Ctrl", "LMB"], "Hold Left Ctrl and click: copy the selected object to the mouse point.")]
    y = 290
    for keys, text in rows:
        row(c, 1040, y, keys, text, 500)
        y += 150
    c.wrap(1040, y + 10, "The NPC tab picks one of four looks and can mirror a figure; the light tab sets colour,"
           " intensity, hardness and blinking.", 26, TEXT2, 740)
    return c.result()


def _tint(img, col):
    import numpy as np
    a = np.asarray(img).astype(np.float64)
    for i in range(3):
        a[..., i] = a[..., i] * col[i] / 255.0
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def tutorial_editor_2(res):
    c = page("GROUND, BOXES AND BACKGROUNDS", "Build the level's shape, then fill it.", 4)
    card(c, 100, 210, 860, 800, "Surfaces: the ground")
    c.wrap(140, 280, "Ground lines are what the player, boxes and circles stand on. They are never drawn in play.",
           27, (214, 222, 232), 780)
    # a little ground line drawing
    pts = [(180, 520), (330, 520), (420, 470), (600, 470), (700, 560), (880, 560)]
    c.line(pts, GREEN, 5)
    for p in pts:
        c.circle(p[0], p[1], 9, WHITE, OUT, 2)
    c.circle(880, 560, 14, (0, 0, 0, 0), AMBER, 3)
    rows = [(["LMB"], "Click in the view: add a point to the current line."),
            (["Q", "E"], "Choose the previous or next line."),
            (["R"], "Switch the end of the line that grows."),
            (["Delete"], "Remove the current line.")]
    y = 620
    for keys, text in rows:
        row(c, 140, y, keys, text, 560)
        y += 92
    card(c, 1000, 210, 820, 800, "Boxes, circles, backgrounds", CYAN)
    items = [("Images", "Type a file from Editor/Boxes/, Editor/Circles/ or Editor/Backgrounds/ and press SET,"
                        " or step through the built-in images with the button beside the path."),
             ("ADD Static / ADD Dynamic", "Static objects stay put; dynamic ones fall and can be pushed."
                                          " The D key switches it later."),
             ("Physics", "Density and friction; FIX ROTATION stops spinning."),
             ("Touch delay", "Seconds after the first touch before the object crumbles. -1 is off.")]
    y = 290
    for head, text in items:
        c.text(1040, y, head, 28, AMBER, "Bold", anchor="la")
        y = c.wrap(1040, y + 40, text, 26, (214, 222, 232), 740) + 26
    block = Image.open(res + "/Images/Ingame/Animations/block_anim.png").convert("RGBA")
    fw = block.size[0] // 8
    for k, f in enumerate((0, 10, 20, 30)):
        fr = block.crop(((f % 8) * fw, (f // 8) * fw, (f % 8 + 1) * fw, (f // 8 + 1) * fw))
        c.paste_image(fr, 1060 + k * 110, 880, 96, 96)
    return c.result()


def tutorial_editor_3(res):
    c = page("TEST, SAVE AND LOAD", "Try the level inside the editor, then keep it as a file.", 5)
    card(c, 100, 210, 860, 800, "Test play")
    rows = [(["Space"], "Start or stop test play. The Run button does the same."),
            (["R"], "Restart test play from the edited level."),
            (["Esc"], "End test play.")]
    y = 290
    for keys, text in rows:
        row(c, 140, y, keys, text, 560)
        y += 110
    c.wrap(140, y + 10, "\"Control: PLAYER\" plays the level with A, D, W, the mouse and E. \"Control: CAMERA\" keeps"
           " the player still and lets you look around with the editor view. Reaching the open gate or losing all"
           " health ends the test. Nothing is unlocked and every object returns to its edited place.", 27,
           (214, 222, 232), 780)
    card(c, 1000, 210, 820, 800, "Import/Export", CYAN)
    items = [("NEW", "Start an empty map (you are asked to save the current one)."),
             ("LOAD", "Type a map name, press SET or Enter to check it, then LOAD."),
             ("SAVE", "Type a name and press SAVE. If the file exists the button turns into REWRITE: press it"
                      " again to overwrite."),
             ("Where", "Maps are files in Editor/Levels/, named exactly as typed. The level select's LOAD field"
                       " plays them too.")]
    y = 290
    for head, text in items:
        c.text(1040, y, head, 28, AMBER, "Bold", anchor="la")
        y = c.wrap(1040, y + 40, text, 26, (214, 222, 232), 740) + 30
    return c.result()


def build(res, figure):
    out = res + "/Images/Tutorial/"
    from canvas import save
    save(tutorial_game(res, figure), out + "tutorial_game.png")
    save(tutorial_editor_main(res), out + "tutorial_editor_main.png")
    save(tutorial_editor_1(res), out + "tutorial_editor_1.png")
    save(tutorial_editor_2(res), out + "tutorial_editor_2.png")
    save(tutorial_editor_3(res), out + "tutorial_editor_3.png")
