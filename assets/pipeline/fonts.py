"""Bitmap fonts for the number labels: a glyph atlas (PNG) and its description (.fnt, the
plain-text "info / common / page / char" form).

Glyphs are white with a soft grey rim, so the label's colour (the brown of the UI, or the
red of a warning) tints them: the game sets that colour, the font never fixes it.
"""

import os

import cairo

from .paint import CHINESE_FONT, canvas, save_png

# Every glyph a bitmap label shows: counts, prices, percentages, minutes, the endless stock.
CHARSET = "0123456789-%∞/x+,"

FONTS = {
    # file name (in res/font/): glyph height in pixels
    "number": 40,
    "number_small": 28,
    "number_big": 56,
}


# The endless stock sign is drawn small by the face; it is enlarged to sit with the digits.
GROW = {"∞": 1.45}


def _glyph(ch, size):
    probe, pctx = canvas(4, 4)
    pctx.select_font_face(CHINESE_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    pctx.set_font_size(size)
    fe = pctx.font_extents()
    grow = GROW.get(ch, 1.0)
    pctx.set_font_size(size * grow)
    ext = pctx.text_extents(ch)
    pad = max(3, size // 10)
    w = int(ext.x_advance + 2 * pad + 2)
    h = int(fe[0] + fe[1] + 2 * pad)
    surface, ctx = canvas(w, h)
    ctx.select_font_face(CHINESE_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size * grow)
    # an enlarged glyph keeps its middle (about 0.36 of the size above the baseline) where the digits have theirs
    ctx.move_to(pad + 1, pad + fe[0] + size * 0.36 * (grow - 1))
    ctx.text_path(ch)
    ctx.set_source_rgba(0.62, 0.62, 0.62, 1)
    ctx.set_line_width(max(2.0, size / 9))
    ctx.stroke_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return surface, int(ext.x_advance) + 2, pad, int(fe[0]) + pad


def build(name, size, font_dir):
    glyphs = [(ch,) + _glyph(ch, size) for ch in CHARSET]
    width = sum(g[1].get_width() + 2 for g in glyphs)
    height = max(g[1].get_height() for g in glyphs)
    atlas, ctx = canvas(width, height)
    x = 0
    lines = []
    for ch, surface, advance, pad, base in glyphs:
        ctx.set_source_surface(surface, x, 0)
        ctx.paint()
        lines.append("char id=%d x=%d y=0 width=%d height=%d xoffset=%d yoffset=0 xadvance=%d page=0 chnl=15"
                     % (ord(ch), x, surface.get_width(), surface.get_height(), -pad, advance))
        x += surface.get_width() + 2
    base = glyphs[0][4]
    png = name + ".png"
    save_png(atlas, os.path.join(font_dir, png), colours=64)
    head = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
            'padding=0,0,0,0 spacing=2,0' % (CHINESE_FONT, size),
            "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (height, base, width, height),
            'page id=0 file="%s"' % png,
            "chars count=%d" % len(glyphs)]
    with open(os.path.join(font_dir, name + ".fnt"), "w", encoding="utf-8") as f:
        f.write("\n".join(head + lines) + "\n")
