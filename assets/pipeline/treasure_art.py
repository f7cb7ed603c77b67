"""Treasures: each creature's keepsake, drawn as a small object named by the treasure's name.

The drawing is picked by a word of the name (bell, hat, crown, ...), coloured after the
creature it belongs to; a name with no known word becomes a wrapped present in that colour.
"""

import math

from . import palette as P
from .creatures import CREATURES
from .paint import (circle, ellipse, fill_stroke, heart, polygon, rounded_rect, set_colour,
                    shell, star)

LW = 4.0


def _bell(ctx, x, y, r, c):
    ctx.move_to(x - r, y + r * 0.6)
    ctx.curve_to(x - r, y - r * 1.1, x + r, y - r * 1.1, x + r, y + r * 0.6)
    ctx.close_path()
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    circle(ctx, x, y + r * 0.72, r * 0.2)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    rounded_rect(ctx, x - r * 1.1, y + r * 0.45, r * 2.2, r * 0.3, r * 0.15)
    fill_stroke(ctx, c, P.INK, LW)
    circle(ctx, x, y - r * 0.85, r * 0.15)
    fill_stroke(ctx, None, P.INK, LW)


def _hat(ctx, x, y, r, c):
    ellipse(ctx, x, y + r * 0.4, r * 1.15, r * 0.3)
    fill_stroke(ctx, c, P.INK, LW)
    ctx.arc(x, y + r * 0.35, r * 0.6, math.pi, 2 * math.pi)
    ctx.close_path()
    fill_stroke(ctx, c, P.INK, LW)
    rounded_rect(ctx, x - r * 0.6, y + r * 0.12, r * 1.2, r * 0.2, r * 0.08)
    fill_stroke(ctx, P.RED, None)


def _tophat(ctx, x, y, r, c):
    ellipse(ctx, x, y + r * 0.6, r * 1.0, r * 0.25)
    fill_stroke(ctx, P.BLACKISH, P.INK, LW)
    rounded_rect(ctx, x - r * 0.6, y - r * 0.8, r * 1.2, r * 1.4, r * 0.1)
    fill_stroke(ctx, P.BLACKISH, P.INK, LW)
    rounded_rect(ctx, x - r * 0.6, y + r * 0.2, r * 1.2, r * 0.25, r * 0.05)
    fill_stroke(ctx, P.RED, None)


def _bottle(ctx, x, y, r, c, content):
    rounded_rect(ctx, x - r * 0.6, y - r * 0.5, r * 1.2, r * 1.4, r * 0.35)
    fill_stroke(ctx, (226, 244, 252), P.INK, LW)
    rounded_rect(ctx, x - r * 0.55, y + r * 0.1, r * 1.1, r * 0.75, r * 0.3)
    fill_stroke(ctx, content, None)
    rounded_rect(ctx, x - r * 0.25, y - r * 0.9, r * 0.5, r * 0.45, r * 0.08)
    fill_stroke(ctx, P.WOOD, P.INK, LW)
    for k in range(3):
        star(ctx, x - r * 0.25 + k * r * 0.25, y + r * 0.45 - (k % 2) * r * 0.2, r * 0.1, r * 0.04, 4)
        fill_stroke(ctx, P.WHITE, None)


def _bag(ctx, x, y, r, c):
    ctx.move_to(x - r * 0.5, y - r * 0.5)
    ctx.curve_to(x - r * 1.1, y + r * 0.2, x - r * 0.9, y + r * 0.9, x, y + r * 0.9)
    ctx.curve_to(x + r * 0.9, y + r * 0.9, x + r * 1.1, y + r * 0.2, x + r * 0.5, y - r * 0.5)
    ctx.close_path()
    fill_stroke(ctx, c, P.INK, LW)
    polygon(ctx, [(x - r * 0.5, y - r * 0.5), (x - r * 0.7, y - r * 0.9), (x + r * 0.7, y - r * 0.9), (x + r * 0.5, y - r * 0.5)])
    fill_stroke(ctx, P.lighter(c, 0.3), P.INK, LW)
    rounded_rect(ctx, x - r * 0.55, y - r * 0.6, r * 1.1, r * 0.16, r * 0.08)
    fill_stroke(ctx, P.RED, P.INK, LW * 0.7)
    heart(ctx, x, y + r * 0.25, r * 0.22)
    fill_stroke(ctx, P.WHITE, None)


def _shell(ctx, x, y, r, c):
    shell(ctx, x, y, r, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)


def _clip(ctx, x, y, r, c):
    rounded_rect(ctx, x - r, y - r * 0.15, r * 2, r * 0.3, r * 0.15)
    fill_stroke(ctx, P.STONE, P.INK, LW)
    star(ctx, x - r * 0.2, y - r * 0.2, r * 0.55, r * 0.25)
    fill_stroke(ctx, c, P.INK, LW)


def _lamp(ctx, x, y, r, c):
    ellipse(ctx, x, y + r * 0.8, r * 0.7, r * 0.2)
    fill_stroke(ctx, P.WOOD, P.INK, LW)
    circle(ctx, x, y, r * 0.75)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    star(ctx, x, y, r * 0.4, r * 0.18)
    fill_stroke(ctx, P.WHITE, None)


def _apron(ctx, x, y, r, c):
    ctx.move_to(x - r * 0.6, y - r * 0.6)
    ctx.line_to(x + r * 0.6, y - r * 0.6)
    ctx.curve_to(x + r * 0.9, y + r * 0.3, x + r * 0.7, y + r * 0.9, x, y + r * 0.9)
    ctx.curve_to(x - r * 0.7, y + r * 0.9, x - r * 0.9, y + r * 0.3, x - r * 0.6, y - r * 0.6)
    ctx.close_path()
    fill_stroke(ctx, P.PINK, P.INK, LW)
    heart(ctx, x, y + r * 0.2, r * 0.25)
    fill_stroke(ctx, P.WHITE, None)
    ctx.move_to(x - r * 0.6, y - r * 0.6)
    ctx.curve_to(x - r * 0.4, y - r * 1.1, x + r * 0.4, y - r * 1.1, x + r * 0.6, y - r * 0.6)
    set_colour(ctx, P.INK)
    ctx.set_line_width(LW)
    ctx.stroke()


def _roll(ctx, x, y, r, c):
    for dx in (-0.5, 0.5):
        circle(ctx, x + dx * r, y, r * 0.5)
        fill_stroke(ctx, P.BLACKISH, P.INK, LW)
        circle(ctx, x + dx * r, y, r * 0.36)
        fill_stroke(ctx, P.WHITE, None)
        circle(ctx, x + dx * r, y, r * 0.14)
        fill_stroke(ctx, P.CORAL, None)


def _marble(ctx, x, y, r, c):
    circle(ctx, x, y, r * 0.8)
    fill_stroke(ctx, (120, 180, 240), P.INK, LW)
    ctx.move_to(x - r * 0.5, y + r * 0.2)
    ctx.curve_to(x - r * 0.1, y - r * 0.4, x + r * 0.2, y + r * 0.5, x + r * 0.6, y - r * 0.1)
    set_colour(ctx, P.WHITE, 0.8)
    ctx.set_line_width(LW * 1.2)
    ctx.stroke()
    ellipse(ctx, x - r * 0.35, y - r * 0.4, r * 0.15, r * 0.1)
    fill_stroke(ctx, P.WHITE, None)


def _belt(ctx, x, y, r, c):
    rounded_rect(ctx, x - r * 1.2, y - r * 0.2, r * 2.4, r * 0.4, r * 0.15)
    fill_stroke(ctx, P.RED, P.INK, LW)
    circle(ctx, x, y, r * 0.55)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    star(ctx, x, y, r * 0.3, r * 0.13)
    fill_stroke(ctx, P.WHITE, None)


def _ball(ctx, x, y, r, c):
    circle(ctx, x, y, r * 0.8)
    fill_stroke(ctx, c if c != P.WHITE else P.RED, P.INK, LW)
    set_colour(ctx, P.WHITE, 0.7)
    ellipse(ctx, x - r * 0.3, y - r * 0.35, r * 0.18, r * 0.26)
    ctx.fill()


def _yarn(ctx, x, y, r, c):
    circle(ctx, x, y, r * 0.8)
    fill_stroke(ctx, c, P.INK, LW)
    set_colour(ctx, P.darker(c, 0.2))
    ctx.set_line_width(LW * 0.7)
    for k in range(4):
        ctx.arc(x - r * 0.2, y + r * 0.2, r * (0.3 + k * 0.15), -1.8, 0.2)
        ctx.stroke()


def _pillow(ctx, x, y, r, c):
    ctx.move_to(x - r * 0.9, y + r * 0.2)
    ctx.curve_to(x - r * 0.9, y - r * 0.9, x + r * 0.9, y - r * 0.9, x + r * 0.9, y + r * 0.2)
    ctx.close_path()
    fill_stroke(ctx, P.LAVENDER, P.INK, LW)
    for k in range(4):
        ctx.move_to(x - r * 0.6 + k * r * 0.4, y + r * 0.2)
        ctx.curve_to(x - r * 0.7 + k * r * 0.4, y + r * 0.5, x - r * 0.5 + k * r * 0.4, y + r * 0.7, x - r * 0.6 + k * r * 0.4, y + r * 0.9)
    set_colour(ctx, P.INK)
    ctx.set_line_width(LW)
    ctx.stroke()
    for sx in (-1, 1):
        circle(ctx, x + sx * r * 0.3, y - r * 0.2, r * 0.07)
        fill_stroke(ctx, P.INK, None)


def _feather(ctx, x, y, r, c):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(0.6)
    ellipse(ctx, 0, 0, r * 0.35, r * 1.0)
    fill_stroke(ctx, c, P.INK, LW)
    ctx.move_to(0, r * 1.2)
    ctx.line_to(0, -r * 0.8)
    set_colour(ctx, P.INK)
    ctx.set_line_width(LW * 0.8)
    ctx.stroke()
    ctx.restore()


def _crown(ctx, x, y, r, c):
    polygon(ctx, [(x - r, y + r * 0.5), (x - r, y - r * 0.5), (x - r * 0.5, y), (x, y - r * 0.7),
                  (x + r * 0.5, y), (x + r, y - r * 0.5), (x + r, y + r * 0.5)])
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    for dx in (-0.5, 0, 0.5):
        circle(ctx, x + dx * r, y + r * 0.22, r * 0.12)
        fill_stroke(ctx, (P.RED, P.SKY_BLUE, P.GRASS)[int(dx * 2 + 1)], None)


def _conch(ctx, x, y, r, c):
    ctx.move_to(x - r * 0.9, y + r * 0.4)
    ctx.curve_to(x - r * 0.8, y - r * 0.8, x + r * 0.4, y - r * 1.0, x + r * 0.9, y - r * 0.3)
    ctx.curve_to(x + r * 0.5, y + r * 0.1, x + r * 0.3, y + r * 0.8, x - r * 0.9, y + r * 0.4)
    ctx.close_path()
    fill_stroke(ctx, P.SUNNY if c == (255, 214, 96) else P.lighter(c, 0.4), P.INK, LW)
    for k in range(3):
        ctx.arc(x - r * 0.1, y - r * 0.1, r * (0.2 + k * 0.2), 2.6, 5.2)
        set_colour(ctx, P.INK)
        ctx.set_line_width(LW * 0.6)
        ctx.stroke()


def _lollipop(ctx, x, y, r, c):
    rounded_rect(ctx, x - r * 0.08, y, r * 0.16, r * 1.1, r * 0.06)
    fill_stroke(ctx, P.WHITE, P.INK, LW)
    circle(ctx, x, y - r * 0.2, r * 0.65)
    fill_stroke(ctx, P.PINK, P.INK, LW)
    set_colour(ctx, P.WHITE)
    ctx.set_line_width(LW * 1.2)
    for k in range(3):
        ctx.arc(x, y - r * 0.2, r * (0.15 + k * 0.17), 0, 4.5)
        ctx.stroke()


def _tin(ctx, x, y, r, c):
    rounded_rect(ctx, x - r * 0.6, y - r * 0.6, r * 1.2, r * 1.4, r * 0.1)
    fill_stroke(ctx, P.GRASS_DARK, P.INK, LW)
    rounded_rect(ctx, x - r * 0.66, y - r * 0.8, r * 1.32, r * 0.3, r * 0.08)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    ellipse(ctx, x, y + r * 0.1, r * 0.3, r * 0.18)
    fill_stroke(ctx, P.LEAF, P.INK, LW * 0.7)


def _cup(ctx, x, y, r, c):
    polygon(ctx, [(x - r * 0.55, y - r * 0.6), (x + r * 0.55, y - r * 0.6), (x + r * 0.4, y + r * 0.8), (x - r * 0.4, y + r * 0.8)])
    fill_stroke(ctx, P.ORANGE, P.INK, LW)
    ctx.move_to(x + r * 0.2, y - r * 0.6)
    ctx.line_to(x + r * 0.45, y - r * 1.1)
    set_colour(ctx, P.RED)
    ctx.set_line_width(LW * 1.3)
    ctx.stroke()
    circle(ctx, x - r * 0.45, y - r * 0.65, r * 0.2)
    fill_stroke(ctx, P.SUNNY, P.INK, LW * 0.7)


def _harmonica(ctx, x, y, r, c):
    rounded_rect(ctx, x - r * 1.1, y - r * 0.35, r * 2.2, r * 0.7, r * 0.15)
    fill_stroke(ctx, P.STONE, P.INK, LW)
    for k in range(6):
        rounded_rect(ctx, x - r * 0.9 + k * r * 0.32, y - r * 0.12, r * 0.18, r * 0.24, r * 0.05)
        fill_stroke(ctx, P.INK, None)


def _bracelet(ctx, x, y, r, c):
    for dx, col in ((-0.35, P.PINK), (0.35, P.SKY_BLUE)):
        ellipse(ctx, x + dx * r, y, r * 0.6, r * 0.5)
        set_colour(ctx, P.INK)
        ctx.set_line_width(LW * 2.4)
        ctx.stroke_preserve()
        set_colour(ctx, col)
        ctx.set_line_width(LW * 1.2)
        ctx.stroke()
    heart(ctx, x, y - r * 0.5, r * 0.2)
    fill_stroke(ctx, P.UI_HEART, P.INK, LW * 0.7)


def _pacifier(ctx, x, y, r, c):
    ellipse(ctx, x, y, r * 0.75, r * 0.4)
    fill_stroke(ctx, P.SKY_BLUE, P.INK, LW)
    circle(ctx, x, y + r * 0.45, r * 0.3)
    fill_stroke(ctx, None, P.INK, LW * 1.3)
    ellipse(ctx, x, y - r * 0.45, r * 0.22, r * 0.32)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)


def _stick(ctx, x, y, r, c):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(0.4)
    rounded_rect(ctx, -r * 0.45, -r * 1.0, r * 0.9, r * 1.2, r * 0.4)
    fill_stroke(ctx, P.PINK, P.INK, LW)
    rounded_rect(ctx, -r * 0.12, r * 0.1, r * 0.24, r * 0.8, r * 0.1)
    fill_stroke(ctx, P.WOOD_LIGHT, P.INK, LW)
    ctx.restore()


def _present(ctx, x, y, r, c):
    rounded_rect(ctx, x - r * 0.8, y - r * 0.4, r * 1.6, r * 1.2, r * 0.12)
    fill_stroke(ctx, c, P.INK, LW)
    rounded_rect(ctx, x - r * 0.9, y - r * 0.7, r * 1.8, r * 0.35, r * 0.1)
    fill_stroke(ctx, P.lighter(c, 0.3), P.INK, LW)
    rounded_rect(ctx, x - r * 0.14, y - r * 0.7, r * 0.28, r * 1.5, r * 0.05)
    fill_stroke(ctx, P.RED, P.INK, LW * 0.7)
    for sx in (-1, 1):
        ellipse(ctx, x + sx * r * 0.3, y - r * 0.85, r * 0.3, r * 0.16)
        fill_stroke(ctx, P.RED, P.INK, LW * 0.7)


# first matching word wins, so longer words come first
WORDS = [
    ("围裙", _apron), ("王冠", _crown), ("礼帽", _tophat), ("帽", _hat), ("铃", _bell),
    ("星砂", lambda c, x, y, r, col: _bottle(c, x, y, r, col, P.SUNNY)),
    ("泡泡", lambda c, x, y, r, col: _bottle(c, x, y, r, col, P.LAVENDER)),
    ("瓶", lambda c, x, y, r, col: _bottle(c, x, y, r, col, P.SAND)),
    ("袋", _bag), ("香包", _bag), ("海螺", _conch), ("贝壳", _shell), ("夹", _clip), ("灯", _lamp),
    ("卷", _roll), ("珠", _marble), ("腰带", _belt), ("毛线", _yarn), ("抱枕", _pillow),
    ("羽毛", _feather), ("棒棒糖", _lollipop), ("茶叶", _tin), ("杯", _cup), ("口琴", _harmonica),
    ("手链", _bracelet), ("奶嘴", _pacifier), ("棍", _stick), ("球", _ball),
]


def draw(ctx, name, creature_tag, cx, cy, r):
    colour = CREATURES.get(creature_tag, (None, None, P.CORAL))[2]
    # a soft sparkle disc behind every treasure
    circle(ctx, cx, cy, r * 1.22)
    set_colour(ctx, P.lighter(colour, 0.65), 0.9)
    ctx.fill()
    for k in range(8):
        a = k * math.pi / 4
        star(ctx, cx + math.cos(a) * r * 1.1, cy + math.sin(a) * r * 1.1, r * 0.09, r * 0.035, 4)
        set_colour(ctx, P.WHITE)
        ctx.fill()
    for word, fn in WORDS:
        if word in name:
            fn(ctx, cx, cy, r, colour)
            return
    _present(ctx, cx, cy, r, colour)
