"""The pictures of the catalogue, the settings and the credits: the picture book's paper, its
tabs and completion strip, the creature and treasure cells with their lock, "new" badge and
not-yet-found treasure, the photo border of the card, the settings' buttons and panels, and the
silhouette of a creature never met (res/img/silhouette.png). Drawn in the UI kit's manner
(pipeline/ui.py): flat shapes, the one brown ink, colours from the palette."""

import math
import os

import cairo

from PIL import Image

from . import palette as P
from . import creature_art
from .paint import (canvas, circle, ellipse, fill_stroke, polygon, rounded_rect, save_png,
                    set_colour, shell, star, text, to_image)
from .ui import _button, _dimmed, panel


# --- the picture book ------------------------------------------------------------------

def book_back(w=640, h=1136):
    """Cream paper with a faint pattern of shells and dots, the catalogue's and settings' ground."""
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    fill_stroke(ctx, P.CREAM, None)
    for row, y in enumerate(range(40, h, 96)):
        for col, x in enumerate(range(40 + (row % 2) * 48, w, 96)):
            if (row + col) % 3 == 0:
                shell(ctx, x, y, 9, P.CREAM_DARK, P.CREAM_DARK)
            else:
                circle(ctx, x, y, 4)
                fill_stroke(ctx, P.CREAM_DARK, None)
    return surface


def _tab(label, selected, pressed=False, w=300, h=72):
    """A folder tab: cream while another tab is shown, orange with white text while it is the
    current one (the code shows the current tab in its dimmed state)."""
    surface, ctx = canvas(w, h)
    sink = 3 if pressed else 0
    face = P.UI_BUTTON if selected else (P.darker(P.UI_PANEL, 0.06) if pressed else P.UI_PANEL)
    ctx.move_to(6, h)
    ctx.line_to(6, 26 + sink)
    ctx.curve_to(6, 8 + sink, 14, 4 + sink, 30, 4 + sink)
    ctx.line_to(w - 30, 4 + sink)
    ctx.curve_to(w - 14, 4 + sink, w - 6, 8 + sink, w - 6, 26 + sink)
    ctx.line_to(w - 6, h)
    ctx.close_path()
    fill_stroke(ctx, face, P.INK, 3.5)
    colour = P.WHITE if selected else P.UI_TEXT
    outline = P.UI_BUTTON_DARK if selected else None
    text(ctx, label, w / 2, h / 2 + 14 + sink, 30, colour, outline=outline, outline_w=5 if outline else 0)
    return surface


def progress_strip(w=640, h=80):
    """The strip under the header that carries the completion percentage."""
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    fill_stroke(ctx, P.UI_BUTTON, None)
    ctx.rectangle(0, h - 8, w, 8)
    fill_stroke(ctx, P.UI_BUTTON_DARK, None)
    set_colour(ctx, P.INK)
    ctx.set_line_width(3)
    for y in (1.5, h - 1.5):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    ctx.stroke()
    rounded_rect(ctx, w / 2 - 140, 12, 280, h - 28, (h - 28) / 2)
    fill_stroke(ctx, P.UI_PANEL, P.INK, 3)
    for x in (60, w - 60):
        star(ctx, x, h / 2 - 2, 16, 7)
        fill_stroke(ctx, P.SUNNY, P.INK, 2.5)
    return surface


def cell(w, h, radius=26):
    """A picture-book cell: white card in a wooden edge, a soft sky window for the picture."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 8, w - 8, h - 10, radius)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, 3.5)
    rounded_rect(ctx, 4, 4, w - 8, h - 12, radius)
    fill_stroke(ctx, P.WHITE, P.INK, 3.5)
    rounded_rect(ctx, 16, 16, w - 32, (h - 12) * 0.72, radius * 0.6)
    fill_stroke(ctx, P.lighter(P.SKY_LOW, 0.3), P.CREAM_DARK, 3)
    return surface


def treasure_cell(w=150, h=156):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 8, w - 8, h - 10, 24)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, 3.5)
    rounded_rect(ctx, 4, 4, w - 8, h - 12, 24)
    fill_stroke(ctx, P.UI_PANEL, P.INK, 3.5)
    circle(ctx, w / 2, (h - 8) / 2, w * 0.36)
    fill_stroke(ctx, P.lighter(P.SUNNY, 0.7), None)
    return surface


def lock(size=120):
    """The padlock over a cell of a creature never met."""
    surface, ctx = canvas(size, size)
    s = size
    ctx.new_sub_path()
    ctx.arc(s / 2, s * 0.42, s * 0.22, math.pi, 2 * math.pi)
    set_colour(ctx, P.INK)
    ctx.set_line_width(s * 0.14)
    ctx.stroke_preserve()
    set_colour(ctx, P.STONE)
    ctx.set_line_width(s * 0.08)
    ctx.stroke()
    rounded_rect(ctx, s * 0.18, s * 0.42, s * 0.64, s * 0.48, s * 0.1)
    fill_stroke(ctx, P.SUNNY, P.INK, 4)
    rounded_rect(ctx, s * 0.26, s * 0.48, s * 0.12, s * 0.3, s * 0.05)
    set_colour(ctx, P.WHITE, 0.55)
    ctx.fill()
    circle(ctx, s / 2, s * 0.62, s * 0.07)
    fill_stroke(ctx, P.INK, None)
    polygon(ctx, [(s * 0.47, s * 0.64), (s * 0.53, s * 0.64), (s * 0.55, s * 0.78), (s * 0.45, s * 0.78)])
    fill_stroke(ctx, P.INK, None)
    return surface


def new_badge(w=96, h=58):
    """"新" on a coral ribbon: a creature met whose card the player has not opened yet."""
    surface, ctx = canvas(w, h)
    polygon(ctx, [(4, 8), (w - 4, 8), (w - 16, h / 2 + 2), (w - 4, h - 6), (4, h - 6), (16, h / 2 + 2)])
    fill_stroke(ctx, P.CORAL, P.INK, 3.5)
    text(ctx, "新!", w / 2, h / 2 + 13, 30, P.WHITE, outline=P.darker(P.CORAL, 0.3), outline_w=4)
    return surface


def treasure_unknown(size=140):
    """A treasure not found yet: a shut shell with a question mark."""
    surface, ctx = canvas(size, size)
    ellipse(ctx, size / 2, size * 0.86, size * 0.3, size * 0.06)
    set_colour(ctx, P.INK, 0.15)
    ctx.fill()
    shell(ctx, size / 2, size * 0.5, size * 0.36, P.lighter(P.STONE, 0.4), P.STONE_DARK)
    circle(ctx, size / 2, size * 0.48, size * 0.17)
    fill_stroke(ctx, P.WHITE, P.STONE_DARK, 3)
    text(ctx, "?", size / 2, size * 0.56, size * 0.26, P.STONE_DARK)
    return surface


def photo_border(w=290, h=290):
    """The border over the best photo on a creature's card: white edge, tape at two corners."""
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.rectangle(18, 18, w - 36, h - 36)   # the opening the photo shows through
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(ctx, P.WHITE, None)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.rectangle(2, 2, w - 4, h - 4)
    fill_stroke(ctx, None, P.INK, 3)
    ctx.rectangle(17, 17, w - 34, h - 34)
    fill_stroke(ctx, None, P.CREAM_DARK, 2)
    for (x, y, a) in ((22, 14, -0.6), (w - 22, 14, 0.6)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.rectangle(-30, -10, 60, 20)
        fill_stroke(ctx, P.SUNNY, None, alpha=0.8)
        ctx.restore()
    return surface


def silhouette(size=240):
    """A creature never met: the first creature's outline in one soft grey, with a "?"."""
    surface, ctx = canvas(size, size)
    creature_art.draw(ctx, 1001, size / 2, size - size * 0.06, size * 0.9, "idle")
    shape = to_image(surface).getchannel("A").point(lambda a: 255 if a > 20 else 0)
    out = Image.new("RGBA", (size, size), P.STONE_DARK + (0,))
    body = Image.new("RGBA", (size, size), P.STONE + (255,))
    out.paste(body, (0, 0), shape)
    mark, mctx = canvas(size, size)
    text(mctx, "?", size / 2, size * 0.66, size * 0.34, P.WHITE, outline=P.STONE_DARK, outline_w=6)
    out.alpha_composite(to_image(mark))
    return out


# --- settings and credits ---------------------------------------------------------------

# name: (width, height, label, colour, dark colour)
SETTING_BUTTONS = {
    "btn_rule": (360, 86, "游戏规则", P.UI_BUTTON, P.UI_BUTTON_DARK),
    "btn_license": (360, 86, "许可信息", P.UI_BUTTON, P.UI_BUTTON_DARK),
    "btn_credit": (360, 86, "制作人员", P.MINT, P.TEAL),
    "btn_wall": (360, 86, "推荐应用", P.PINK, P.ROSE),
    "btn_wall_small": (130, 70, "推荐", P.PINK, P.ROSE),
}


def setting_row(w=480, h=96):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 24)
    fill_stroke(ctx, P.WHITE, P.CREAM_DARK, 4)
    return surface


PICTURES = {
    "picture_back.png": lambda: book_back(),
    "picture_tab_creature.png": lambda: _tab("生物", False),
    "picture_tab_creature_pressed.png": lambda: _tab("生物", False, True),
    "picture_tab_creature_disabled.png": lambda: _tab("生物", True),
    "picture_tab_treasure.png": lambda: _tab("宝物", False),
    "picture_tab_treasure_pressed.png": lambda: _tab("宝物", False, True),
    "picture_tab_treasure_disabled.png": lambda: _tab("宝物", True),
    "picture_progress.png": lambda: progress_strip(),
    "picture_cell.png": lambda: cell(280, 284),
    "picture_cell_treasure.png": lambda: treasure_cell(),
    "picture_lock.png": lambda: lock(),
    "picture_new.png": lambda: new_badge(),
    "picture_treasure_unknown.png": lambda: treasure_unknown(),
    "picture_photo_border.png": lambda: photo_border(),
    "panel_setting.png": lambda: panel(560, 420),
    "panel_credit.png": lambda: panel(600, 860),
    "setting_row.png": lambda: setting_row(),
}
for _name, (_w, _h, _label, _c, _d) in SETTING_BUTTONS.items():
    PICTURES[_name + ".png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d: _button(w, h, l, c, d))
    PICTURES[_name + "_pressed.png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d: _button(w, h, l, c, d, None, True))
    PICTURES[_name + "_disabled.png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d: _dimmed(_button(w, h, l, c, d)))


def build_silhouette(path):
    save_png(silhouette(), path)
