"""The 28 toys, drawn with cairo at terrace scale (one pixel per terrace unit).

Each toy has a back layer (drawn behind visiting creatures) and, where creatures sit inside
it, a front layer (the pool's water, the boat's hull, the sofa's arms). LOOKS gives, per toy
id, its drawing, its size on the terrace and the creature spots (x right, y up from the toy's
foot point, in terrace units) with the two poses the creatures take there.
"""

import math

from . import palette as P
from .paint import (circle, ellipse, fill_stroke, heart, polygon, rounded_rect, set_colour,
                    shell, smooth_blob, star)

LW = 3.2


def _lower_rim(ctx, cx, cy, rx, ry):
    """The near half of an elliptic rim, as a path."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_path()
    ctx.arc(0, 0, 1, -0.02, math.pi + 0.02)
    ctx.restore()


def _shadow(ctx, cx, by, rx):
    ellipse(ctx, cx, by - 2, rx, rx * 0.18)
    set_colour(ctx, P.INK, 0.16)
    ctx.fill()


# Every draw function takes (ctx, cx, by, part) with by the foot line (cairo y grows down)
# and part "back" or "front".

def ball(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx + 40, by, 46)
    x, y, r = cx + 40, by - 42, 40
    circle(ctx, x, y, r)
    fill_stroke(ctx, P.WHITE, P.INK, LW)
    for i, c in enumerate((P.RED, P.SUNNY, P.SKY_BLUE)):
        a = i * 2 * math.pi / 3
        ctx.save()
        circle(ctx, x, y, r)
        ctx.clip()
        ctx.move_to(x, y)
        ctx.arc(x, y, r, a, a + math.pi / 3)
        ctx.close_path()
        fill_stroke(ctx, c, None)
        ctx.restore()
    circle(ctx, x, y, r)
    fill_stroke(ctx, None, P.INK, LW)
    circle(ctx, x, y, 8)
    fill_stroke(ctx, P.WHITE, P.INK, LW * 0.7)
    set_colour(ctx, P.WHITE, 0.7)
    ellipse(ctx, x - 16, y - 18, 8, 12)
    ctx.fill()


def rope(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 70)
    set_colour(ctx, P.INK)
    ctx.set_line_width(7)
    ctx.move_to(cx - 60, by - 40)
    ctx.curve_to(cx - 70, by - 170, cx + 70, by - 170, cx + 60, by - 40)
    ctx.stroke_preserve()
    set_colour(ctx, P.CORAL)
    ctx.set_line_width(4)
    ctx.stroke()
    for sx in (-1, 1):
        rounded_rect(ctx, cx + sx * 60 - 9, by - 46, 18, 40, 8)
        fill_stroke(ctx, P.SUNNY, P.INK, LW)


def parasol(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 120)
    # towel
    ctx.save()
    ctx.translate(cx + 20, by - 14)
    polygon(ctx, [(-95, 10), (85, 10), (100, -14), (-80, -14)])
    fill_stroke(ctx, P.SKY_BLUE, P.INK, LW)
    set_colour(ctx, P.WHITE)
    for i in range(4):
        polygon(ctx, [(-70 + i * 45, 10), (-52 + i * 45, 10), (-40 + i * 45, -14), (-58 + i * 45, -14)])
        ctx.fill()
    ctx.restore()
    # pole
    rounded_rect(ctx, cx - 5, by - 230, 10, 224, 4)
    fill_stroke(ctx, P.CREAM, P.INK, LW)
    # canopy
    top = by - 250
    ctx.move_to(cx - 130, top + 50)
    ctx.curve_to(cx - 110, top - 10, cx + 110, top - 10, cx + 130, top + 50)
    for i in range(6, 0, -1):
        x0 = cx - 130 + i * 260 / 6
        ctx.curve_to(x0 - 10, top + 38, x0 - 33, top + 38, x0 - 43.3, top + 50)
    ctx.close_path()
    fill_stroke(ctx, P.WHITE, P.INK, LW)
    for i in range(3):
        ctx.save()
        ctx.move_to(cx, top + 2)
        x0 = cx - 130 + (2 * i) * 260 / 6
        ctx.line_to(x0, top + 50)
        ctx.curve_to(x0 + 10, top + 38, x0 + 33, top + 38, x0 + 43.3, top + 50)
        ctx.close_path()
        fill_stroke(ctx, P.CORAL, P.INK, LW * 0.8)
        ctx.restore()
    circle(ctx, cx, top + 2, 7)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)


def _cup(ctx, x, y, s, colour):
    ctx.move_to(x - s, y - s * 1.2)
    ctx.line_to(x + s, y - s * 1.2)
    ctx.curve_to(x + s, y - s * 0.2, x + s * 0.5, y, x, y)
    ctx.curve_to(x - s * 0.5, y, x - s, y - s * 0.2, x - s, y - s * 1.2)
    ctx.close_path()
    fill_stroke(ctx, colour, P.INK, LW * 0.8)
    ctx.arc(x + s * 1.1, y - s * 0.7, s * 0.4, -math.pi / 2, math.pi / 2)
    set_colour(ctx, P.INK)
    ctx.set_line_width(LW * 0.8)
    ctx.stroke()


def teaset_1(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 110)
    # little round table with a cloth
    for sx in (-1, 1):
        rounded_rect(ctx, cx + sx * 70 - 6, by - 70, 12, 68, 4)
        fill_stroke(ctx, P.WOOD_DARK, P.INK, LW)
    ellipse(ctx, cx, by - 74, 110, 26)
    fill_stroke(ctx, P.WHITE, P.INK, LW)
    ctx.move_to(cx - 110, by - 74)
    ctx.curve_to(cx - 100, by - 40, cx + 100, by - 40, cx + 110, by - 74)
    fill_stroke(ctx, P.PINK, P.INK, LW)
    # teapot
    ellipse(ctx, cx + 10, by - 110, 30, 26)
    fill_stroke(ctx, P.MINT, P.INK, LW)
    ctx.move_to(cx + 38, by - 112)
    ctx.line_to(cx + 62, by - 126)
    set_colour(ctx, P.INK)
    ctx.set_line_width(7)
    ctx.stroke()
    ellipse(ctx, cx + 10, by - 136, 10, 5)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    _cup(ctx, cx - 55, by - 80, 12, P.WHITE)
    _cup(ctx, cx + 62, by - 80, 12, P.WHITE)


def teaset_0(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 60)
    ellipse(ctx, cx, by - 10, 50, 12)
    fill_stroke(ctx, P.WHITE, P.INK, LW)
    _cup(ctx, cx, by - 14, 30, P.PINK)
    set_colour(ctx, P.WHITE, 0.8)
    ctx.set_line_width(3)
    for dx in (-8, 8):
        ctx.move_to(cx + dx, by - 60)
        ctx.curve_to(cx + dx - 8, by - 72, cx + dx + 8, by - 80, cx + dx, by - 92)
    ctx.stroke()


def bucket(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 60)
    polygon(ctx, [(cx - 40, by - 80), (cx + 40, by - 80), (cx + 32, by - 4), (cx - 32, by - 4)])
    fill_stroke(ctx, P.SKY_BLUE, P.INK, LW)
    ellipse(ctx, cx, by - 80, 40, 10)
    fill_stroke(ctx, P.darker(P.SKY_BLUE, 0.2), P.INK, LW)
    ctx.arc(cx, by - 80, 40, math.pi, 2 * math.pi)
    set_colour(ctx, P.INK)
    ctx.set_line_width(LW)
    ctx.stroke()
    star(ctx, cx, by - 42, 16, 7)
    fill_stroke(ctx, P.SUNNY, P.INK, LW * 0.7)
    # a spade
    ctx.save()
    ctx.translate(cx + 58, by - 8)
    ctx.rotate(0.3)
    rounded_rect(ctx, -4, -70, 8, 50, 3)
    fill_stroke(ctx, P.RED, P.INK, LW * 0.8)
    polygon(ctx, [(-14, -22), (14, -22), (10, 0), (-10, 0)])
    fill_stroke(ctx, P.RED, P.INK, LW * 0.8)
    ctx.restore()


def juce_0(ctx, cx, by, part):
    if part == "front":
        rounded_rect(ctx, cx - 120, by - 90, 240, 88, 10)
        fill_stroke(ctx, P.WOOD_LIGHT, P.INK, LW)
        for i in range(5):
            x = cx - 118 + i * 48
            rounded_rect(ctx, x, by - 88, 44, 84, 4)
            fill_stroke(ctx, P.WOOD if i % 2 else P.WOOD_LIGHT, None)
        rounded_rect(ctx, cx - 130, by - 104, 260, 18, 8)
        fill_stroke(ctx, P.CORAL, P.INK, LW)
        for k, c in enumerate((P.ORANGE, P.PINK, P.GRASS)):
            x = cx - 70 + k * 70
            polygon(ctx, [(x - 14, by - 140), (x + 14, by - 140), (x + 10, by - 104), (x - 10, by - 104)])
            fill_stroke(ctx, c, P.INK, LW * 0.8)
            ctx.move_to(x + 4, by - 140)
            ctx.line_to(x + 12, by - 160)
            set_colour(ctx, P.RED)
            ctx.set_line_width(4)
            ctx.stroke()
        return
    _shadow(ctx, cx, by, 140)
    # awning behind
    for sx in (-1, 1):
        rounded_rect(ctx, cx + sx * 115 - 5, by - 260, 10, 170, 4)
        fill_stroke(ctx, P.WOOD_DARK, P.INK, LW)
    for i in range(6):
        x = cx - 135 + i * 45
        polygon(ctx, [(x, by - 270), (x + 45, by - 270), (x + 45, by - 232), (x, by - 232)])
        fill_stroke(ctx, P.CORAL if i % 2 == 0 else P.WHITE, P.INK, LW * 0.8)
        ctx.arc(x + 22.5, by - 232, 22.5, 0, math.pi)
        fill_stroke(ctx, P.CORAL if i % 2 == 0 else P.WHITE, P.INK, LW * 0.8)


def sandcastle(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 200)
    sand, dark = P.SAND, P.SAND_DARK
    ellipse(ctx, cx, by - 20, 200, 34)
    fill_stroke(ctx, sand, P.INK, LW)
    for (dx, w, h) in ((-130, 60, 120), (130, 60, 120), (0, 110, 170)):
        x = cx + dx
        rounded_rect(ctx, x - w / 2, by - 30 - h, w, h, 6)
        fill_stroke(ctx, sand, P.INK, LW)
        for k in range(3):
            rounded_rect(ctx, x - w / 2 + k * w / 3 + 2, by - 30 - h - 18, w / 3 - 4, 22, 4)
            fill_stroke(ctx, sand, P.INK, LW)
        rounded_rect(ctx, x - 9, by - 30 - h * 0.7, 18, 26, 9)
        fill_stroke(ctx, dark, P.INK, LW * 0.8)
    # gate and flag
    ctx.arc(cx, by - 30, 26, math.pi, 2 * math.pi)
    ctx.close_path()
    fill_stroke(ctx, P.WOOD_DARK, P.INK, LW)
    ctx.move_to(cx, by - 218)
    ctx.line_to(cx, by - 270)
    set_colour(ctx, P.INK)
    ctx.set_line_width(4)
    ctx.stroke()
    polygon(ctx, [(cx, by - 270), (cx + 44, by - 258), (cx, by - 246)])
    fill_stroke(ctx, P.RED, P.INK, LW)
    for (dx, dy) in ((-170, -30), (160, -24), (-60, -14)):
        shell(ctx, cx + dx, by + dy, 10, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)


def windchime(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 50)
    rounded_rect(ctx, cx - 6, by - 190, 12, 186, 4)
    fill_stroke(ctx, P.WOOD, P.INK, LW)
    ctx.move_to(cx, by - 186)
    ctx.line_to(cx + 60, by - 186)
    set_colour(ctx, P.INK)
    ctx.set_line_width(6)
    ctx.stroke()
    ellipse(ctx, cx + 60, by - 176, 34, 10)
    fill_stroke(ctx, P.SKY_BLUE, P.INK, LW)
    for i, dx in enumerate((-24, -8, 8, 24)):
        y = by - 176 + 30 + (i % 2) * 16
        ctx.move_to(cx + 60 + dx, by - 172)
        ctx.line_to(cx + 60 + dx, y)
        set_colour(ctx, P.INK)
        ctx.set_line_width(2)
        ctx.stroke()
        shell(ctx, cx + 60 + dx, y + 8, 8, P.SHELL_NORMAL if i % 2 else P.CREAM, P.SHELL_NORMAL_LINE)


def swimring(ctx, cx, by, part):
    if part == "front":
        ctx.save()
        ellipse(ctx, cx, by - 26, 90, 34)
        ellipse(ctx, cx, by - 30, 44, 14)
        ctx.set_fill_rule(1)
        ctx.clip()
        ctx.rectangle(cx - 100, by - 30, 200, 80)
        ctx.clip()
        ellipse(ctx, cx, by - 26, 90, 34)
        fill_stroke(ctx, P.CORAL, None)
        for k in range(3):
            polygon(ctx, [(cx - 60 + k * 50, by - 30), (cx - 40 + k * 50, by - 30), (cx - 30 + k * 50, by + 10), (cx - 50 + k * 50, by + 10)])
            fill_stroke(ctx, P.WHITE, None)
        ctx.restore()
        _lower_rim(ctx, cx, by - 26, 90, 34)
        set_colour(ctx, P.INK)
        ctx.set_line_width(LW)
        ctx.stroke()
        return
    _shadow(ctx, cx, by, 90)
    ellipse(ctx, cx, by - 26, 90, 34)
    fill_stroke(ctx, P.CORAL, P.INK, LW)
    ellipse(ctx, cx, by - 30, 44, 14)
    fill_stroke(ctx, P.SEA_NEAR, P.INK, LW)


def cushion(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 100)
    ctx.save()
    ctx.translate(cx, by - 34)
    ctx.scale(1.0, 0.42)
    star(ctx, 0, 0, 100, 56)
    ctx.restore()
    fill_stroke(ctx, P.ORANGE, P.INK, LW)
    ctx.save()
    ctx.translate(cx, by - 44)
    ctx.scale(1.0, 0.42)
    star(ctx, 0, 0, 92, 50)
    ctx.restore()
    fill_stroke(ctx, (255, 196, 120), None)
    for (dx, dy) in ((-40, -44), (30, -40), (0, -56), (60, -50), (-64, -52)):
        circle(ctx, cx + dx, by + dy, 4)
        fill_stroke(ctx, P.WHITE, None)


def pool(ctx, cx, by, part):
    if part == "front":
        ctx.move_to(cx - 190, by - 60)
        ctx.curve_to(cx - 190, by + 4, cx + 190, by + 4, cx + 190, by - 60)
        ctx.line_to(cx + 190, by - 50)
        ctx.curve_to(cx + 190, by + 20, cx - 190, by + 20, cx - 190, by - 50)
        ctx.close_path()
        ellipse(ctx, cx, by - 46, 190, 52)
        ctx.new_path()
        # the front half of the ring wall and the water in front of the bathers
        ctx.save()
        ctx.rectangle(cx - 220, by - 60, 440, 120)
        ctx.clip()
        ellipse(ctx, cx, by - 64, 160, 36)
        fill_stroke(ctx, (140, 214, 236), None)
        set_colour(ctx, P.WHITE, 0.7)
        ctx.set_line_width(4)
        for dx in (-90, 10, 90):
            ctx.move_to(cx + dx - 20, by - 48)
            ctx.curve_to(cx + dx - 10, by - 54, cx + dx + 10, by - 54, cx + dx + 20, by - 48)
        ctx.stroke()
        ctx.restore()
        ctx.save()
        ellipse(ctx, cx, by - 56, 196, 60)
        ellipse(ctx, cx, by - 64, 162, 38)
        ctx.set_fill_rule(1)
        ctx.clip()
        ctx.rectangle(cx - 220, by - 64, 440, 120)
        ctx.clip()
        ellipse(ctx, cx, by - 56, 196, 60)
        fill_stroke(ctx, P.SKY_BLUE, None)
        for k in range(5):
            polygon(ctx, [(cx - 170 + k * 80, by - 64), (cx - 140 + k * 80, by - 64), (cx - 130 + k * 80, by + 10), (cx - 160 + k * 80, by + 10)])
            fill_stroke(ctx, P.WHITE, None)
        ctx.restore()
        _lower_rim(ctx, cx, by - 56, 196, 60)
        set_colour(ctx, P.INK)
        ctx.set_line_width(LW)
        ctx.stroke()
        return
    _shadow(ctx, cx, by, 200)
    ellipse(ctx, cx, by - 56, 196, 60)
    fill_stroke(ctx, P.SKY_BLUE, P.INK, LW)
    ellipse(ctx, cx, by - 64, 162, 38)
    fill_stroke(ctx, (140, 214, 236), P.INK, LW)
    # a duck
    ellipse(ctx, cx + 120, by - 84, 18, 13)
    fill_stroke(ctx, P.SUNNY, P.INK, LW * 0.8)
    circle(ctx, cx + 132, by - 100, 10)
    fill_stroke(ctx, P.SUNNY, P.INK, LW * 0.8)
    polygon(ctx, [(cx + 140, by - 100), (cx + 150, by - 97), (cx + 140, by - 94)])
    fill_stroke(ctx, P.ORANGE, None)


def hammock(ctx, cx, by, part):
    if part == "front":
        ctx.move_to(cx - 110, by - 120)
        ctx.curve_to(cx - 60, by - 40, cx + 60, by - 40, cx + 110, by - 120)
        ctx.curve_to(cx + 60, by - 70, cx - 60, by - 70, cx - 110, by - 120)
        ctx.close_path()
        fill_stroke(ctx, P.CORAL, P.INK, LW)
        set_colour(ctx, P.WHITE, 0.8)
        ctx.set_line_width(4)
        ctx.move_to(cx - 80, by - 88)
        ctx.curve_to(cx - 40, by - 58, cx + 40, by - 58, cx + 80, by - 88)
        ctx.stroke()
        return
    _shadow(ctx, cx, by, 140)
    for sx in (-1, 1):
        x = cx + sx * 130
        rounded_rect(ctx, x - 8, by - 190, 16, 188, 5)
        fill_stroke(ctx, P.WOOD_DARK, P.INK, LW)
        # palm leaves on the posts
        for a in (-2.4, -1.9, -1.2, -0.7):
            ctx.save()
            ctx.translate(x, by - 190)
            ctx.rotate(a)
            ellipse(ctx, 26, 0, 28, 8)
            ctx.restore()
            fill_stroke(ctx, P.LEAF, P.INK, LW * 0.7)
        ctx.move_to(x, by - 150)
        ctx.line_to(cx + sx * 110, by - 120)
        set_colour(ctx, P.INK)
        ctx.set_line_width(3)
        ctx.stroke()
    ctx.move_to(cx - 110, by - 120)
    ctx.curve_to(cx - 60, by - 140, cx + 60, by - 140, cx + 110, by - 120)
    ctx.curve_to(cx + 60, by - 70, cx - 60, by - 70, cx - 110, by - 120)
    ctx.close_path()
    fill_stroke(ctx, P.lighter(P.CORAL, 0.3), P.INK, LW)


def surfboard(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 120)
    ctx.save()
    ctx.translate(cx, by - 24)
    ctx.scale(1.0, 0.32)
    ellipse(ctx, 0, 0, 125, 60)
    ctx.restore()
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    ctx.save()
    ctx.translate(cx, by - 24)
    ctx.scale(1.0, 0.32)
    rounded_rect(ctx, -125, -10, 250, 20, 10)
    ctx.restore()
    fill_stroke(ctx, P.CORAL, None)
    for dx in (-60, 60):
        _flower_small(ctx, cx + dx, by - 26, 8)


def _flower_small(ctx, x, y, r):
    for i in range(5):
        a = i * 2 * math.pi / 5
        circle(ctx, x + math.cos(a) * r, y + math.sin(a) * r * 0.6, r * 0.6)
        fill_stroke(ctx, P.WHITE, None)
    circle(ctx, x, y, r * 0.4)
    fill_stroke(ctx, P.ORANGE, None)


def slide(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 130)
    # ladder on the left, chute to the right
    for dx in (-110, -70):
        rounded_rect(ctx, cx + dx - 5, by - 200, 10, 198, 4)
        fill_stroke(ctx, P.SKY_BLUE, P.INK, LW)
    for k in range(5):
        rounded_rect(ctx, cx - 110, by - 40 - k * 36, 40, 7, 3)
        fill_stroke(ctx, P.SKY_BLUE, P.INK, LW * 0.7)
    rounded_rect(ctx, cx - 120, by - 208, 70, 14, 6)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    ctx.move_to(cx - 60, by - 206)
    ctx.curve_to(cx + 10, by - 200, cx + 40, by - 30, cx + 130, by - 18)
    ctx.line_to(cx + 130, by - 2)
    ctx.curve_to(cx + 30, by - 6, cx - 10, by - 170, cx - 60, by - 180)
    ctx.close_path()
    fill_stroke(ctx, P.CORAL, P.INK, LW)


def pinwheel(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 40)
    rounded_rect(ctx, cx - 4, by - 150, 8, 148, 3)
    fill_stroke(ctx, P.WOOD, P.INK, LW)
    x, y = cx, by - 156
    for i, c in enumerate((P.CORAL, P.SUNNY, P.SKY_BLUE, P.MINT)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(i * math.pi / 2)
        ctx.move_to(0, 0)
        ctx.line_to(0, -46)
        ctx.curve_to(30, -40, 40, -16, 0, 0)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, c, P.INK, LW * 0.8)
    circle(ctx, x, y, 6)
    fill_stroke(ctx, P.WHITE, P.INK, LW * 0.7)


def boat(ctx, cx, by, part):
    if part == "front":
        ctx.move_to(cx - 200, by - 110)
        ctx.line_to(cx + 200, by - 110)
        ctx.curve_to(cx + 180, by - 30, cx + 120, by - 4, cx, by - 4)
        ctx.curve_to(cx - 120, by - 4, cx - 180, by - 30, cx - 200, by - 110)
        ctx.close_path()
        fill_stroke(ctx, P.WOOD, P.INK, LW)
        for k in range(3):
            y = by - 90 + k * 26
            ctx.move_to(cx - 190 + k * 18, y)
            ctx.curve_to(cx - 80, y + 8, cx + 80, y + 8, cx + 190 - k * 18, y)
        set_colour(ctx, P.WOOD_DARK)
        ctx.set_line_width(3)
        ctx.stroke()
        rounded_rect(ctx, cx - 208, by - 122, 416, 18, 8)
        fill_stroke(ctx, P.WHITE, P.INK, LW)
        circle(ctx, cx + 120, by - 62, 16)
        fill_stroke(ctx, P.CORAL, P.INK, LW)
        circle(ctx, cx + 120, by - 62, 8)
        fill_stroke(ctx, P.WHITE, P.INK, LW * 0.7)
        return
    _shadow(ctx, cx, by, 200)
    # mast and sail behind
    rounded_rect(ctx, cx - 60, by - 330, 10, 230, 4)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, LW)
    polygon(ctx, [(cx - 48, by - 320), (cx + 110, by - 140), (cx - 48, by - 140)])
    fill_stroke(ctx, P.WHITE, P.INK, LW)
    polygon(ctx, [(cx - 48, by - 230), (cx + 32, by - 140), (cx - 48, by - 140)])
    fill_stroke(ctx, P.SKY_BLUE, None)
    polygon(ctx, [(cx - 50, by - 330), (cx - 10, by - 318), (cx - 50, by - 306)])
    fill_stroke(ctx, P.RED, P.INK, LW * 0.8)
    ellipse(ctx, cx, by - 110, 200, 22)
    fill_stroke(ctx, P.WOOD_SHADE, P.INK, LW)


def swing(ctx, cx, by, part):
    if part == "front":
        rounded_rect(ctx, cx - 46, by - 64, 92, 14, 6)
        fill_stroke(ctx, P.CORAL, P.INK, LW)
        return
    _shadow(ctx, cx, by, 110)
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 70, by - 240)
        ctx.line_to(cx + sx * 110, by - 2)
        set_colour(ctx, P.INK)
        ctx.set_line_width(14)
        ctx.stroke_preserve()
        set_colour(ctx, P.WOOD)
        ctx.set_line_width(8)
        ctx.stroke()
    rounded_rect(ctx, cx - 90, by - 250, 180, 16, 7)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, LW)
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 40, by - 236)
        ctx.line_to(cx + sx * 40, by - 60)
        set_colour(ctx, P.INK)
        ctx.set_line_width(3)
        ctx.stroke()


def blocks(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 110)
    items = ((-70, 0, 56, P.CORAL, "A"), (-10, 0, 56, P.SKY_BLUE, "B"), (50, 0, 56, P.SUNNY, "C"),
             (-40, -56, 56, P.MINT, "☆"), (20, -56, 56, P.LAVENDER, "♡"))
    for (dx, dy, s, c, ch) in items:
        rounded_rect(ctx, cx + dx - s / 2, by - 4 + dy - s, s, s, 8)
        fill_stroke(ctx, c, P.INK, LW)
        rounded_rect(ctx, cx + dx - s / 2 + 8, by - 4 + dy - s + 8, s - 16, s - 16, 5)
        fill_stroke(ctx, P.lighter(c, 0.5), None)
    polygon(ctx, [(cx - 60, by - 116), (cx + 50, by - 116), (cx - 5, by - 170)])
    fill_stroke(ctx, P.RED, P.INK, LW)


def supring(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 70)
    ellipse(ctx, cx, by - 10, 60, 12)
    fill_stroke(ctx, P.STONE, P.INK, LW)
    set_colour(ctx, P.INK)
    ctx.set_line_width(8)
    for k in range(5):
        y = by - 16 - k * 11
        ctx.move_to(cx - 16, y)
        ctx.curve_to(cx - 16, y - 6, cx + 16, y - 6, cx + 16, y - 10)
    ctx.stroke_preserve()
    set_colour(ctx, P.STONE_DARK)
    ctx.set_line_width(4)
    ctx.stroke()
    # a seahorse rider body
    ctx.move_to(cx - 60, by - 80)
    ctx.curve_to(cx - 60, by - 110, cx + 50, by - 112, cx + 56, by - 80)
    ctx.curve_to(cx + 40, by - 62, cx - 40, by - 62, cx - 60, by - 80)
    ctx.close_path()
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    ctx.move_to(cx + 40, by - 94)
    ctx.curve_to(cx + 50, by - 150, cx + 90, by - 170, cx + 96, by - 136)
    ctx.curve_to(cx + 100, by - 118, cx + 76, by - 114, cx + 64, by - 90)
    ctx.close_path()
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    circle(ctx, cx + 82, by - 144, 5)
    fill_stroke(ctx, P.INK, None)
    for k in range(3):
        circle(ctx, cx + 56 - k * 8, by - 150 + k * 14, 7)
        fill_stroke(ctx, P.CORAL, P.INK, LW * 0.6)


def trampoline(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 190)
    for dx in (-150, -60, 60, 150):
        rounded_rect(ctx, cx + dx - 6, by - 70, 12, 66, 4)
        fill_stroke(ctx, P.NAVY, P.INK, LW)
    ellipse(ctx, cx, by - 74, 180, 42)
    fill_stroke(ctx, P.SKY_BLUE, P.INK, LW)
    ellipse(ctx, cx, by - 76, 150, 30)
    fill_stroke(ctx, P.NAVY, P.INK, LW)
    for k in range(12):
        a = k * math.pi / 6
        circle(ctx, cx + math.cos(a) * 165, by - 75 + math.sin(a) * 36, 5)
        fill_stroke(ctx, P.SUNNY, None)


def telescope(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 60)
    for dx in (-40, 0, 40):
        ctx.move_to(cx, by - 90)
        ctx.line_to(cx + dx, by - 4)
        set_colour(ctx, P.INK)
        ctx.set_line_width(9)
        ctx.stroke_preserve()
        set_colour(ctx, P.WOOD_DARK)
        ctx.set_line_width(5)
        ctx.stroke()
    ctx.save()
    ctx.translate(cx, by - 100)
    ctx.rotate(-0.45)
    rounded_rect(ctx, -60, -14, 80, 28, 8)
    fill_stroke(ctx, P.NAVY, P.INK, LW)
    rounded_rect(ctx, 14, -18, 56, 36, 8)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    rounded_rect(ctx, -74, -9, 18, 18, 4)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    ctx.restore()


def candyjar(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 60)
    rounded_rect(ctx, cx - 50, by - 110, 100, 106, 30)
    fill_stroke(ctx, (230, 246, 252), P.INK, LW)
    for (dx, dy, c) in ((-22, -30, P.RED), (10, -26, P.SUNNY), (28, -50, P.MINT), (-12, -58, P.LAVENDER),
                        (-30, -80, P.ORANGE), (14, -80, P.PINK)):
        circle(ctx, cx + dx, by + dy, 13)
        fill_stroke(ctx, c, P.INK, LW * 0.6)
    rounded_rect(ctx, cx - 40, by - 126, 80, 20, 6)
    fill_stroke(ctx, P.PINK, P.INK, LW)
    circle(ctx, cx, by - 132, 9)
    fill_stroke(ctx, P.RED, P.INK, LW)
    set_colour(ctx, P.WHITE, 0.8)
    rounded_rect(ctx, cx - 40, by - 100, 10, 50, 5)
    ctx.fill()


def _sofa(seats):
    width = 70 * seats + 60

    def draw(ctx, cx, by, part):
        left = cx - width / 2
        if part == "front":
            for sx in (-1, 1):
                x = cx + sx * (width / 2 - 22)
                rounded_rect(ctx, x - 24, by - 100, 48, 94, 18)
                fill_stroke(ctx, P.CORAL, P.INK, LW)
            rounded_rect(ctx, left + 20, by - 50, width - 40, 44, 10)
            fill_stroke(ctx, P.darker(P.CORAL, 0.1), P.INK, LW)
            for i in range(seats):
                x = left + 46 + i * 70
                rounded_rect(ctx, x, by - 62, 66, 20, 9)
                fill_stroke(ctx, P.lighter(P.CORAL, 0.3), P.INK, LW * 0.8)
            return
        _shadow(ctx, cx, by, width / 2 + 10)
        rounded_rect(ctx, left + 14, by - 150, width - 28, 110, 26)
        fill_stroke(ctx, P.CORAL, P.INK, LW)
        for i in range(seats):
            x = left + 44 + i * 70
            rounded_rect(ctx, x, by - 138, 62, 80, 16)
            fill_stroke(ctx, P.lighter(P.CORAL, 0.2), P.INK, LW * 0.7)
            circle(ctx, x + 31, by - 100, 4)
            fill_stroke(ctx, P.darker(P.CORAL, 0.2), None)
        for sx in (-1, 1):
            rounded_rect(ctx, cx + sx * (width / 2 - 40) - 6, by - 12, 12, 12, 3)
            fill_stroke(ctx, P.WOOD_DARK, P.INK, LW * 0.7)
    return draw


def lighthouse(ctx, cx, by, part):
    if part != "back":
        return
    _shadow(ctx, cx, by, 170)
    # rocks around the foot
    for (dx, r) in ((-120, 50), (110, 44), (-40, 36), (60, 40)):
        ellipse(ctx, cx + dx, by - 26, r, r * 0.55)
        fill_stroke(ctx, P.STONE, P.INK, LW)
    polygon(ctx, [(cx - 70, by - 30), (cx + 70, by - 30), (cx + 44, by - 300), (cx - 44, by - 300)])
    fill_stroke(ctx, P.WHITE, P.INK, LW)
    for k in range(2):
        y0 = by - 90 - k * 100
        ctx.save()
        polygon(ctx, [(cx - 70, by - 30), (cx + 70, by - 30), (cx + 44, by - 300), (cx - 44, by - 300)])
        ctx.clip()
        ctx.rectangle(cx - 80, y0 - 44, 160, 44)
        fill_stroke(ctx, P.RED, None)
        ctx.restore()
    polygon(ctx, [(cx - 70, by - 30), (cx + 70, by - 30), (cx + 44, by - 300), (cx - 44, by - 300)])
    fill_stroke(ctx, None, P.INK, LW)
    rounded_rect(ctx, cx - 14, by - 74, 28, 44, 12)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, LW)
    rounded_rect(ctx, cx - 62, by - 312, 124, 16, 6)
    fill_stroke(ctx, P.NAVY, P.INK, LW)
    rounded_rect(ctx, cx - 36, by - 366, 72, 56, 10)
    fill_stroke(ctx, P.SUNNY, P.INK, LW)
    for dx in (-12, 12):
        ctx.move_to(cx + dx, by - 366)
        ctx.line_to(cx + dx, by - 310)
    set_colour(ctx, P.INK)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(cx - 46, by - 366)
    ctx.line_to(cx, by - 406)
    ctx.line_to(cx + 46, by - 366)
    ctx.close_path()
    fill_stroke(ctx, P.RED, P.INK, LW)
    for a in (-0.25, 0.25):
        set_colour(ctx, (255, 244, 170), 0.5)
        ctx.move_to(cx, by - 338)
        ctx.line_to(cx + 180, by - 338 - 180 * a - 30)
        ctx.line_to(cx + 180, by - 338 - 180 * a + 30)
        ctx.close_path()
        ctx.fill()


# id: (draw, width, height, spots [(x, y)], poses (frame 0, frame 1), has front layer, creature size)
# Spots are listed for the largest number of visitors the toy can take; the build keeps the
# first `exist_blubby_num` of them.
LOOKS = {
    1: (ball, 200, 150, [(-40, 0), (110, 60)], ("idle", "happy")),
    2: (rope, 200, 200, [(0, 20), (-100, 0)], ("wow", "happy")),
    3: (parasol, 280, 280, [(-50, 10), (60, 10), (-10, -10)], ("blink", "happy")),
    4: (teaset_1, 240, 160, [(-120, 0), (120, 0)], ("idle", "happy")),
    5: (teaset_0, 140, 100, [(-70, 0)], ("idle", "happy")),
    6: (bucket, 160, 110, [(-70, 0)], ("wow", "happy")),
    7: (juce_0, 300, 290, [(-70, 70), (0, 74), (70, 70)], ("idle", "happy")),
    8: (sandcastle, 420, 290, [(-200, 0), (200, 0), (-100, -20), (110, -20)], ("happy", "wow")),
    9: (windchime, 160, 200, [(-40, 0)], ("blink", "happy")),
    10: (swimring, 200, 80, [(0, 20), (-110, 0)], ("happy", "blink")),
    11: (cushion, 210, 80, [(-30, 24), (40, 20)], ("blink", "happy")),
    12: (pool, 420, 140, [(-110, 40), (0, 46), (110, 40), (-200, -10), (200, -10)], ("happy", "blink")),
    13: (hammock, 300, 230, [(-40, 66), (30, 70), (-150, 0)], ("blink", "happy")),
    14: (surfboard, 260, 60, [(-50, 16), (50, 16)], ("idle", "wow")),
    15: (slide, 280, 220, [(-85, 200), (110, 6), (-150, 0)], ("wow", "happy")),
    16: (pinwheel, 100, 210, [(-60, 0)], ("wow", "happy")),
    17: (boat, 420, 340, [(-110, 80), (0, 84), (110, 80), (-220, -10)], ("idle", "happy")),
    18: (swing, 240, 260, [(0, 60), (-120, 0)], ("happy", "wow")),
    19: (blocks, 220, 180, [(-120, 0), (110, 0)], ("wow", "happy")),
    20: (supring, 200, 180, [(-5, 84)], ("happy", "wow")),
    21: (trampoline, 380, 130, [(-80, 80), (20, 120), (110, 84), (-210, 0)], ("wow", "happy")),
    22: (telescope, 160, 150, [(-70, 0)], ("wow", "idle")),
    23: (candyjar, 140, 150, [(-80, 0), (80, 0)], ("happy", "wow")),
    24: (_sofa(2), 200, 160, [(-35, 46), (35, 46)], ("blink", "happy")),
    25: (_sofa(4), 340, 160, [(-105, 46), (-35, 46), (35, 46), (105, 46)], ("blink", "happy")),
    26: (_sofa(1), 130, 160, [(0, 46)], ("blink", "happy")),
    27: (_sofa(3), 270, 160, [(-70, 46), (0, 46), (70, 46)], ("blink", "happy")),
    28: (lighthouse, 380, 420, [(-140, 20), (140, 16), (-60, 0), (70, -4), (-190, -10)], ("idle", "happy")),
}

HAS_FRONT = {7, 10, 12, 13, 17, 18, 24, 25, 26, 27}


def spots(toy_id, count):
    """The first `count` creature spots of the toy; more than drawn are spread along the front."""
    base = list(LOOKS[toy_id][3])
    while len(base) < count:
        base.append((-150 + 75 * (len(base) % 5), -14))
    return base[:count]


def draw(ctx, toy_id, cx, by, part):
    LOOKS[toy_id][0](ctx, cx, by, part)
