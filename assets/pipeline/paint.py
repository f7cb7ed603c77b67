"""Small cairo helpers shared by every drawing: shapes filled flat with a soft ink outline,
and saving pictures compactly (palette PNG with alpha, or JPEG for the big background)."""

import io
import math
import os

import cairo
from PIL import Image

from . import palette as P

CHINESE_FONT = "WenQuanYi Micro Hei"


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def set_colour(ctx, c, a=1.0):
    ctx.set_source_rgba(*P.rgb(c, a))


def fill_stroke(ctx, fill, line=P.INK, width=4.0, alpha=1.0):
    """Fills the current path flat and outlines it with the ink (None skips either)."""
    if fill is not None:
        set_colour(ctx, fill, alpha)
        if line is not None and width > 0:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if line is not None and width > 0:
        set_colour(ctx, line, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    elif fill is None:
        ctx.new_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def smooth_blob(ctx, pts):
    """A closed smooth curve through the points (Catmull-Rom turned into Bezier pieces)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def heart(ctx, cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def shell(ctx, cx, cy, s, fill, line):
    """The scallop shell of the currencies, s is about half its width."""
    ctx.save()
    ctx.move_to(cx, cy + s * 0.85)
    ctx.curve_to(cx - s * 0.5, cy + s * 0.6, cx - s * 1.05, cy, cx - s * 0.95, cy - s * 0.35)
    ctx.curve_to(cx - s * 0.7, cy - s * 0.95, cx + s * 0.7, cy - s * 0.95, cx + s * 0.95, cy - s * 0.35)
    ctx.curve_to(cx + s * 1.05, cy, cx + s * 0.5, cy + s * 0.6, cx, cy + s * 0.85)
    ctx.close_path()
    fill_stroke(ctx, fill, line, max(1.5, s * 0.12))
    set_colour(ctx, line)
    ctx.set_line_width(max(1.0, s * 0.08))
    for k in (-2, -1, 0, 1, 2):
        ctx.move_to(cx, cy + s * 0.7)
        ctx.line_to(cx + k * s * 0.33, cy - s * 0.62 + abs(k) * s * 0.1)
    ctx.stroke()
    # hinge
    polygon(ctx, [(cx - s * 0.3, cy + s * 0.72), (cx + s * 0.3, cy + s * 0.72),
                  (cx + s * 0.18, cy + s * 0.98), (cx - s * 0.18, cy + s * 0.98)])
    fill_stroke(ctx, fill, line, max(1.2, s * 0.1))
    # shine
    set_colour(ctx, P.WHITE, 0.7)
    ellipse(ctx, cx - s * 0.45, cy - s * 0.35, s * 0.14, s * 0.22)
    ctx.fill()
    ctx.restore()


def text(ctx, s, x, y, size, colour=P.UI_TEXT, align="center", bold=True, outline=None, outline_w=0):
    """Text in the Chinese face; (x, y) is the baseline point at the given alignment."""
    ctx.save()
    ctx.select_font_face(CHINESE_FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    if align == "center":
        x -= ext.x_advance / 2
    elif align == "right":
        x -= ext.x_advance
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline is not None:
        set_colour(ctx, outline)
        ctx.set_line_width(outline_w)
        ctx.stroke_preserve()
    set_colour(ctx, colour)
    ctx.fill()
    ctx.restore()


def to_image(surface):
    """The cairo surface as a PIL RGBA image (un-premultiplied)."""
    w, h = surface.get_width(), surface.get_height()
    buf = bytes(surface.get_data())
    img = Image.frombuffer("RGBA", (w, h), buf, "raw", "BGRa", 0, 1)
    return img.copy()


def save_png(surface_or_image, path, colours=256):
    """Writes a small PNG: a palette of up to 256 colours with alpha, which keeps flat art
    crisp at a third of the size. colours=0 keeps full colour."""
    img = surface_or_image if isinstance(surface_or_image, Image.Image) else to_image(surface_or_image)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if colours:
        img = img.quantize(colors=colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    tmp = path + ".tmp"
    img.save(tmp, format="PNG", optimize=True)
    os.replace(tmp, path)


def save_jpeg(surface_or_image, path, quality=86):
    img = surface_or_image if isinstance(surface_or_image, Image.Image) else to_image(surface_or_image)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    img.convert("RGB").save(tmp, format="JPEG", quality=quality, optimize=True, progressive=False)
    os.replace(tmp, path)
