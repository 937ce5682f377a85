"""Drawing helpers shared by every Vokra image generator.

Everything is drawn supersampled (SS times the final size) and reduced with a
premultiplied box filter, which gives clean anti-aliased edges without halos.
Coordinates passed to Canvas methods are in final-image pixels.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4

FONT_DIR = "/usr/share/fonts/truetype/clear-sans"
_font_cache = {}


def font(size, weight="Bold"):
    key = (int(size), weight)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(os.path.join(FONT_DIR, "ClearSans-%s.ttf" % weight), int(size))
    return _font_cache[key]


# ---------------------------------------------------------------- palette
OUT = (10, 12, 17)
BG0 = (13, 16, 22)
BG1 = (21, 26, 34)
BG2 = (31, 38, 49)
BG3 = (42, 51, 65)
STEEL = (62, 72, 88)
STEEL_L = (92, 105, 126)
STEEL_LL = (136, 150, 170)
WHITE = (236, 240, 245)
TEXT2 = (158, 170, 188)
AMBER = (244, 170, 46)
AMBER_D = (176, 112, 22)
CYAN = (72, 214, 236)
CYAN_D = (28, 124, 154)
RED = (232, 66, 58)
RED_D = (140, 30, 28)
GREEN = (86, 216, 112)
GREEN_D = (30, 120, 56)


def rgba(c, a=255):
    if len(c) == 4:
        return tuple(c)
    return (c[0], c[1], c[2], a)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    if f >= 1:
        return mix(c, (255, 255, 255), f - 1)
    return tuple(int(round(v * f)) for v in c[:3])


def rot(p, ang, o=(0, 0)):
    c, s = math.cos(ang), math.sin(ang)
    x, y = p[0] - o[0], p[1] - o[1]
    return (o[0] + x * c - y * s, o[1] + x * s + y * c)


def downsample(img, factor):
    """Box-filter an RGBA image by an integer factor in premultiplied space."""
    a = np.asarray(img, dtype=np.float64) / 255.0
    h, w = a.shape[0] // factor, a.shape[1] // factor
    a = a[: h * factor, : w * factor]
    alpha = a[..., 3:4]
    pre = np.concatenate([a[..., :3] * alpha, alpha], axis=2)
    pre = pre.reshape(h, factor, w, factor, 4).mean(axis=(1, 3))
    al = pre[..., 3:4]
    rgb = np.where(al > 1e-6, pre[..., :3] / np.maximum(al, 1e-6), 0.0)
    out = np.concatenate([rgb, al], axis=2)
    return Image.fromarray(np.clip(np.round(out * 255), 0, 255).astype(np.uint8), "RGBA")


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = int(w), int(h), ss
        self.im = Image.new("RGBA", (self.w * ss, self.h * ss), rgba(bg))
        self.d = ImageDraw.Draw(self.im)
        self._saved = []

    # translucent colours are drawn on a scratch layer and blended, since
    # ImageDraw writes RGBA pixels without blending
    def _begin(self, *cols):
        if any(c is not None and len(c) == 4 and c[3] < 255 for c in cols):
            self._saved.append((self.im, self.d))
            self.im = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
            self.d = ImageDraw.Draw(self.im)
            return True
        return False

    def _end(self, flag):
        if flag:
            tmp = self.im
            self.im, self.d = self._saved.pop()
            self.im.alpha_composite(tmp)

    # coordinates ---------------------------------------------------------
    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    # primitives -----------------------------------------------------------
    def poly(self, pts, fill, outline=None, ow=0):
        if outline is not None and ow > 0:
            self.line(list(pts) + [pts[0]], outline, ow * 2, joint=True)
        _b = self._begin(rgba(fill))
        try:
            self.d.polygon(self._p(pts), fill=rgba(fill))
        finally:
            self._end(_b)

    def poly_outlined(self, pts, fill, outline, ow):
        """Polygon whose outline sits outside the fill (drawn under it)."""
        self.line(list(pts) + [pts[0]], outline, ow * 2, joint=True)
        for p in pts:
            self.circle(p[0], p[1], ow, outline)
        self.poly(pts, fill)

    def rect(self, x0, y0, x1, y1, fill, r=0, outline=None, ow=0):
        _b = self._begin(rgba(fill), rgba(outline) if outline is not None else None)
        try:
            s = self.ss
            if outline is not None and ow > 0:
                self.d.rounded_rectangle([(x0 - ow) * s, (y0 - ow) * s, (x1 + ow) * s - 1, (y1 + ow) * s - 1],
                                         radius=max(0, (r + ow) * s), fill=rgba(outline))
            if x1 <= x0 or y1 <= y0:
                return
            self.d.rounded_rectangle([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], radius=max(0, r * s), fill=rgba(fill))
        finally:
            self._end(_b)

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, ow=0):
        _b = self._begin(rgba(fill), rgba(outline) if outline is not None else None)
        try:
            s = self.ss
            if outline is not None and ow > 0:
                self.d.ellipse([(cx - rx - ow) * s, (cy - ry - ow) * s, (cx + rx + ow) * s, (cy + ry + ow) * s],
                               fill=rgba(outline))
            self.d.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s], fill=rgba(fill))
        finally:
            self._end(_b)

    def circle(self, cx, cy, r, fill, outline=None, ow=0):
        self.ellipse(cx, cy, r, r, fill, outline, ow)

    def ring(self, cx, cy, r, width, color):
        _b = self._begin(rgba(color))
        try:
            s = self.ss
            self.d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], outline=rgba(color),
                           width=max(1, int(width * s)))
        finally:
            self._end(_b)

    def arc(self, cx, cy, r, a0, a1, width, color):
        _b = self._begin(rgba(color))
        try:
            s = self.ss
            self.d.arc([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], a0, a1, fill=rgba(color),
                       width=max(1, int(width * s)))
        finally:
            self._end(_b)

    def line(self, pts, color, width, joint=True):
        s = self.ss
        _b = self._begin(rgba(color))
        try:
            self.d.line(self._p(pts), fill=rgba(color), width=max(1, int(round(width * s))),
                        joint="curve" if joint else None)
            if joint:
                r = width / 2.0
                for x, y in (pts[0], pts[-1]):
                    self.d.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s], fill=rgba(color))
        finally:
            self._end(_b)

    def capsule(self, p1, p2, r, fill, outline=None, ow=0):
        if outline is not None and ow > 0:
            self.line([p1, p2], outline, 2 * (r + ow))
        self.line([p1, p2], fill, 2 * r)

    def text(self, x, y, s, size, fill, weight="Bold", anchor="mm", spacing=0):
        _b = self._begin(rgba(fill))
        try:
            f = font(size * self.ss, weight)
            if spacing:
                # letter-spaced text: draw glyph by glyph
                widths = [f.getlength(ch) + spacing * self.ss for ch in s]
                total = sum(widths) - spacing * self.ss
                if anchor[0] == "m":
                    cx = x * self.ss - total / 2
                elif anchor[0] == "r":
                    cx = x * self.ss - total
                else:
                    cx = x * self.ss
                for ch, wd in zip(s, widths):
                    self.d.text((cx, y * self.ss), ch, font=f, fill=rgba(fill), anchor="l" + anchor[1])
                    cx += wd
                return
            self.d.text((x * self.ss, y * self.ss), s, font=f, fill=rgba(fill), anchor=anchor)
        finally:
            self._end(_b)

    def text_width(self, s, size, weight="Bold"):
        return font(size * self.ss, weight).getlength(s) / self.ss

    def wrap(self, x, y, s, size, fill, maxw, weight="Regular", lh=1.35, anchor="la"):
        """Word-wrapped paragraph; returns the y below the last line."""
        words = s.split(" ")
        line = ""
        for wd in words:
            t = (line + " " + wd).strip()
            if self.text_width(t, size, weight) > maxw and line:
                self.text(x, y, line, size, fill, weight, anchor)
                y += size * lh
                line = wd
            else:
                line = t
        if line:
            self.text(x, y, line, size, fill, weight, anchor)
            y += size * lh
        return y

    # layers ----------------------------------------------------------------
    def layer(self):
        return Canvas(self.w, self.h, (0, 0, 0, 0), self.ss)

    def paste(self, other, blur=0, opacity=1.0):
        im = other.im
        if blur:
            im = im.filter(ImageFilter.GaussianBlur(blur * self.ss))
        if opacity < 1.0:
            a = np.asarray(im).copy()
            a[..., 3] = (a[..., 3].astype(np.float64) * opacity).astype(np.uint8)
            im = Image.fromarray(a, "RGBA")
        self.im.alpha_composite(im)

    def paste_image(self, img, x, y, w=None, h=None):
        """Paste a final-resolution image (scaled to w x h) at x, y."""
        if w is None:
            w, h = img.size
        big = img.resize((int(round(w * self.ss)), int(round(h * self.ss))), Image.LANCZOS)
        self.im.alpha_composite(big, (int(round(x * self.ss)), int(round(y * self.ss))))

    def vgrad(self, x0, y0, x1, y1, c0, c1):
        s = self.ss
        hh = max(1, int((y1 - y0) * s))
        ww = max(1, int((x1 - x0) * s))
        t = np.linspace(0, 1, hh)[:, None]
        c0 = np.array(rgba(c0), dtype=np.float64)
        c1 = np.array(rgba(c1), dtype=np.float64)
        arr = (c0[None, None, :] * (1 - t[..., None]) + c1[None, None, :] * t[..., None])
        arr = np.repeat(arr, ww, axis=1)
        self.im.alpha_composite(Image.fromarray(arr.astype(np.uint8), "RGBA"), (int(x0 * s), int(y0 * s)))

    def glow(self, cx, cy, r, color, strength=0.8):
        """Soft radial light that fades to nothing at 0.6 r from its centre."""
        ext = r * 0.6 * self.ss
        x0, y0 = int(max(0, cx * self.ss - ext)), int(max(0, cy * self.ss - ext))
        x1 = int(min(self.im.size[0], cx * self.ss + ext + 1))
        y1 = int(min(self.im.size[1], cy * self.ss + ext + 1))
        if x1 <= x0 or y1 <= y0 or strength <= 0:
            return
        yy, xx = np.mgrid[y0:y1, x0:x1]
        d = np.hypot(xx - cx * self.ss, yy - cy * self.ss) / ext
        a = np.clip(1 - d, 0, 1) ** 2 * strength
        arr = np.zeros((y1 - y0, x1 - x0, 4), dtype=np.uint8)
        arr[..., 0], arr[..., 1], arr[..., 2] = color[0], color[1], color[2]
        arr[..., 3] = np.clip(a * 255, 0, 255).astype(np.uint8)
        self.im.alpha_composite(Image.fromarray(arr, "RGBA"), (x0, y0))

    def result(self):
        return downsample(self.im, self.ss)


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def sheet(frames, cols, rows):
    fw, fh = frames[0].size
    out = Image.new("RGBA", (fw * cols, fh * rows), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        out.paste(f, ((i % cols) * fw, (i // cols) * fh))
    return out


def hazard(c, x0, y0, x1, y1, stripe=16, col1=AMBER, col2=OUT):
    """Diagonal hazard stripes clipped to a rectangle."""
    lay = c.layer()
    lay.rect(x0, y0, x1, y1, col1)
    h = y1 - y0
    x = x0 - h
    while x < x1 + h:
        lay.poly([(x, y1), (x + stripe, y1), (x + stripe + h, y0), (x + h, y0)], col2)
        x += stripe * 2
    mask = Image.new("L", lay.im.size, 0)
    ImageDraw.Draw(mask).rectangle([x0 * c.ss, y0 * c.ss, x1 * c.ss - 1, y1 * c.ss - 1], fill=255)
    lay.im.putalpha(Image.fromarray(np.minimum(np.asarray(lay.im)[..., 3], np.asarray(mask))))
    c.paste(lay)


def rivets(c, pts, r=3, col=STEEL_LL):
    for x, y in pts:
        c.circle(x, y, r, shade(col, 0.55))
        c.circle(x - r * 0.2, y - r * 0.2, r * 0.7, col)
