"""The terrace picture "img/background.jpg": 2880 x 1704, sky and sea above, the terrace below.

The picture is read in five bands, one per expansion level, so that each purchase opens a
place that looks new:
    x 0..480      level 4  the rocky cove with tide pools and a palm
    x 480..960    level 2  the garden: grass, flower beds, stepping stones
    x 960..1920   level 0  the wooden deck where every player starts (the food bowl stands here)
    x 1920..2400  level 1  the sandy beach corner with a boardwalk
    x 2400..2880  level 3  the pier with blue planks and bollards
"""

import math
import random

import cairo

from . import palette as P
from .paint import (canvas, circle, ellipse, fill_stroke, polygon, rounded_rect, set_colour,
                    shell, smooth_blob, star)

W, H = 2880, 1704
HORIZON = 360          # sea meets sky (picture y, from the top)
BACK_EDGE = 560        # where the terrace floor begins behind the places
VANISH = (1440, -900)  # planks run towards this point


def _gradient(ctx, y0, y1, c0, c1, x0=0, x1=W):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *[c / 255 for c in c0])
    g.add_color_stop_rgb(1, *[c / 255 for c in c1])
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.set_source(g)
    ctx.fill()


def _cloud(ctx, x, y, s):
    parts = [(-1.0, 0.2, 0.55), (-0.4, -0.15, 0.75), (0.35, -0.05, 0.65), (0.95, 0.2, 0.5), (0.0, 0.3, 0.6)]
    for (dx, dy, r) in parts:
        circle(ctx, x + dx * s, y + dy * s, r * s)
    set_colour(ctx, P.CLOUD, 0.95)
    ctx.fill()


def _sky_and_sea(ctx, rnd):
    _gradient(ctx, 0, HORIZON, P.SKY_TOP, P.SKY_LOW)
    # sun with a soft halo
    for k in range(4):
        circle(ctx, 2150, 150, 120 - k * 22)
        set_colour(ctx, P.SUN, 0.18 + k * 0.15)
        ctx.fill()
    for (x, y, s) in ((300, 130, 70), (900, 80, 55), (1500, 170, 80), (2500, 90, 60), (2750, 230, 45), (1150, 250, 40)):
        _cloud(ctx, x, y, s)
    # far islands
    ctx.move_to(380, HORIZON)
    ctx.curve_to(460, HORIZON - 70, 640, HORIZON - 80, 760, HORIZON)
    ctx.close_path()
    fill_stroke(ctx, (150, 206, 170), None)
    ctx.move_to(1700, HORIZON)
    ctx.curve_to(1760, HORIZON - 40, 1880, HORIZON - 46, 1960, HORIZON)
    ctx.close_path()
    fill_stroke(ctx, (166, 214, 186), None)
    # distant lighthouse on the island
    polygon(ctx, [(580, HORIZON - 70), (592, HORIZON - 70), (596, HORIZON - 40), (576, HORIZON - 40)])
    fill_stroke(ctx, P.WHITE, None)
    rounded_rect(ctx, 578, HORIZON - 82, 16, 12, 3)
    fill_stroke(ctx, P.RED, None)
    # sea
    _gradient(ctx, HORIZON, BACK_EDGE + 40, P.SEA_FAR, P.SEA_NEAR)
    set_colour(ctx, P.FOAM, 0.6)
    ctx.set_line_width(4)
    for _ in range(70):
        x = rnd.uniform(0, W)
        y = rnd.uniform(HORIZON + 14, BACK_EDGE - 20)
        w = 20 + (y - HORIZON) * 0.25
        ctx.move_to(x - w, y)
        ctx.curve_to(x - w / 2, y - 6, x + w / 2, y - 6, x + w, y)
        ctx.stroke()
    # sparkles on the water under the sun
    for _ in range(26):
        x = rnd.gauss(2150, 160)
        y = rnd.uniform(HORIZON + 6, HORIZON + 120)
        star(ctx, x, y, 8, 2, 4)
        set_colour(ctx, P.WHITE, 0.8)
        ctx.fill()
    # a sailboat and gulls
    polygon(ctx, [(1250, HORIZON + 40), (1310, HORIZON + 40), (1298, HORIZON + 56), (1262, HORIZON + 56)])
    fill_stroke(ctx, P.WOOD, P.INK, 2.5)
    polygon(ctx, [(1280, HORIZON - 30), (1280, HORIZON + 36), (1318, HORIZON + 36)])
    fill_stroke(ctx, P.WHITE, P.INK, 2.5)
    set_colour(ctx, P.INK_SOFT)
    ctx.set_line_width(4)
    for (x, y, s) in ((700, 200, 16), (760, 230, 12), (1900, 110, 14), (2600, 300, 12)):
        ctx.move_to(x - s, y)
        ctx.curve_to(x - s * 0.6, y - s * 0.7, x - s * 0.2, y - s * 0.6, x, y)
        ctx.curve_to(x + s * 0.2, y - s * 0.6, x + s * 0.6, y - s * 0.7, x + s, y)
        ctx.stroke()


def _planks(ctx, x0, x1, y0, y1, light, base, dark, rnd):
    """A plank floor between x0 and x1 with seams running towards the vanishing point."""
    ctx.save()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.clip()
    _gradient(ctx, y0, y1, light, base, x0, x1)
    set_colour(ctx, dark)
    ctx.set_line_width(4)
    for k in range(-40, 41):
        xb = 1440 + k * 150          # where the seam meets the bottom edge
        ctx.move_to(VANISH[0] + (xb - VANISH[0]) * (y0 - VANISH[1]) / (H - VANISH[1]), y0)
        ctx.line_to(xb, H)
        ctx.stroke()
    # cross joints, further apart near the viewer
    ctx.set_line_width(3)
    y = y0 + 40
    step = 60
    while y < y1:
        for k in range(-40, 41):
            if rnd.random() < 0.35:
                xa = VANISH[0] + (1440 + k * 150 - VANISH[0]) * (y - VANISH[1]) / (H - VANISH[1])
                xb = VANISH[0] + (1440 + (k + 1) * 150 - VANISH[0]) * (y - VANISH[1]) / (H - VANISH[1])
                ctx.move_to(xa, y)
                ctx.line_to(xb, y)
        ctx.stroke()
        y += step
        step *= 1.12
    # wood grain
    set_colour(ctx, P.WHITE, 0.12)
    ctx.set_line_width(3)
    for _ in range(260):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        ctx.move_to(x, y)
        ctx.line_to(x + rnd.uniform(-6, 6), y + rnd.uniform(20, 60))
        ctx.stroke()
    ctx.restore()


def _railing(ctx, x0, x1, y, colour, post_colour):
    rounded_rect(ctx, x0, y - 96, x1 - x0, 16, 7)
    fill_stroke(ctx, colour, P.INK, 4)
    rounded_rect(ctx, x0, y - 50, x1 - x0, 12, 6)
    fill_stroke(ctx, colour, P.INK, 4)
    x = x0 + 20
    while x < x1:
        rounded_rect(ctx, x - 9, y - 110, 18, 112, 6)
        fill_stroke(ctx, post_colour, P.INK, 4)
        x += 120


def _palm(ctx, x, y, h, lean):
    ctx.move_to(x - 14, y)
    ctx.curve_to(x - 10 + lean * 0.3, y - h * 0.5, x + lean * 0.7, y - h * 0.8, x + lean, y - h)
    ctx.line_to(x + lean + 18, y - h + 4)
    ctx.curve_to(x + lean * 0.7 + 16, y - h * 0.8, x + 12 + lean * 0.3, y - h * 0.5, x + 14, y)
    ctx.close_path()
    fill_stroke(ctx, P.WOOD, P.INK, 4)
    for k in range(6):
        ctx.save()
        ctx.translate(x + lean + 9, y - h)
        ctx.rotate(-math.pi + k * math.pi / 5 + 0.1)
        ctx.move_to(0, 0)
        ctx.curve_to(60, -40, 120, -10, 150, 30)
        ctx.curve_to(110, 10, 60, 10, 0, 0)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, P.LEAF if k % 2 else P.GRASS_DARK, P.INK, 4)
    for dx in (-10, 12):
        circle(ctx, x + lean + 9 + dx, y - h + 16, 12)
        fill_stroke(ctx, P.WOOD_SHADE, P.INK, 3)


def _flowers(ctx, x, y, rnd, n=7):
    for _ in range(n):
        fx, fy = x + rnd.uniform(-60, 60), y + rnd.uniform(-16, 16)
        c = rnd.choice((P.PINK, P.WHITE, P.SUNNY, P.CORAL, P.LAVENDER))
        for i in range(5):
            a = i * 2 * math.pi / 5
            circle(ctx, fx + math.cos(a) * 9, fy + math.sin(a) * 6, 7)
            fill_stroke(ctx, c, None)
        circle(ctx, fx, fy, 5)
        fill_stroke(ctx, P.ORANGE, None)


def _band_cove(ctx, rnd):
    """x 0..480: sand, rocks and tide pools; a palm leans over the water."""
    x0, x1 = 0, 480
    _gradient(ctx, BACK_EDGE, H, P.SAND, P.SAND_DARK, x0, x1)
    for (x, y, rx, ry) in ((150, 900, 110, 40), (360, 1350, 90, 32), (90, 1560, 120, 40)):
        ellipse(ctx, x, y, rx, ry)
        fill_stroke(ctx, P.STONE, P.INK, 4)
        ellipse(ctx, x, y + 4, rx * 0.78, ry * 0.62)
        fill_stroke(ctx, P.SEA_FAR, None)
        set_colour(ctx, P.WHITE, 0.6)
        ctx.set_line_width(3)
        ctx.move_to(x - rx * 0.4, y)
        ctx.line_to(x - rx * 0.1, y)
        ctx.stroke()
        star(ctx, x + rx * 0.3, y + 2, 12, 5)
        fill_stroke(ctx, P.ORANGE, P.INK, 2)
    for (x, y, r) in ((30, 620, 60), (420, 640, 50), (260, 1180, 34), (440, 1640, 50)):
        ellipse(ctx, x, y, r * 1.3, r)
        fill_stroke(ctx, P.STONE_DARK, P.INK, 4)
        ellipse(ctx, x - r * 0.3, y - r * 0.3, r * 0.5, r * 0.3)
        fill_stroke(ctx, P.STONE, None)
    _palm(ctx, 60, 760, 380, 120)
    for _ in range(10):
        shell(ctx, rnd.uniform(40, 440), rnd.uniform(700, 1680), 9, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)


def _band_garden(ctx, rnd):
    """x 480..960: grass with flower beds and stepping stones."""
    x0, x1 = 480, 960
    _gradient(ctx, BACK_EDGE, H, P.GRASS, P.GRASS_DARK, x0, x1)
    set_colour(ctx, P.lighter(P.GRASS, 0.25))
    ctx.set_line_width(3)
    for _ in range(220):
        x, y = rnd.uniform(x0, x1), rnd.uniform(BACK_EDGE + 20, H)
        ctx.move_to(x, y)
        ctx.line_to(x + rnd.uniform(-4, 4), y - rnd.uniform(8, 16))
        ctx.stroke()
    # white picket fence along the back
    for x in range(x0 + 10, x1, 46):
        polygon(ctx, [(x, BACK_EDGE), (x, BACK_EDGE - 80), (x + 15, BACK_EDGE - 96), (x + 30, BACK_EDGE - 80), (x + 30, BACK_EDGE)])
        fill_stroke(ctx, P.WHITE, P.INK, 3.5)
    rounded_rect(ctx, x0, BACK_EDGE - 60, x1 - x0, 12, 5)
    fill_stroke(ctx, P.WHITE, P.INK, 3.5)
    # flower beds and stones
    for (x, y) in ((560, 610), (900, 620), (520, 1300)):
        ellipse(ctx, x, y, 80, 26)
        fill_stroke(ctx, P.WOOD_SHADE, P.INK, 3.5)
        _flowers(ctx, x, y - 12, rnd)
    for i, (x, y) in enumerate(((700, 1640), (760, 1520), (720, 1400), (800, 1290), (760, 1180))):
        ellipse(ctx, x, y, 44 - i * 3, 18 - i)
        fill_stroke(ctx, P.STONE, P.INK, 3.5)


def _band_deck(ctx, rnd):
    """x 960..1920: the starting wooden deck with a railing over the sea."""
    _planks(ctx, 960, 1920, BACK_EDGE, H, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK, rnd)
    _railing(ctx, 960, 1920, BACK_EDGE, P.WHITE, P.CREAM)
    # potted plants at the corners, a lantern string above the railing
    for x in (1010, 1870):
        polygon(ctx, [(x - 34, BACK_EDGE + 30), (x + 34, BACK_EDGE + 30), (x + 26, BACK_EDGE + 90), (x - 26, BACK_EDGE + 90)])
        fill_stroke(ctx, P.CORAL, P.INK, 4)
        for a in (-0.9, -0.4, 0.0, 0.4, 0.9):
            ctx.save()
            ctx.translate(x, BACK_EDGE + 30)
            ctx.rotate(a)
            ellipse(ctx, 0, -44, 14, 44)
            ctx.restore()
            fill_stroke(ctx, P.LEAF, P.INK, 3.5)
    set_colour(ctx, P.INK)
    ctx.set_line_width(3)
    ctx.move_to(960, BACK_EDGE - 200)
    ctx.curve_to(1200, BACK_EDGE - 140, 1680, BACK_EDGE - 140, 1920, BACK_EDGE - 200)
    ctx.stroke()
    for i in range(1, 12):
        t = i / 12
        x = 960 + 960 * t
        y = BACK_EDGE - 200 + 60 * 4 * t * (1 - t) * 0.82 + 10
        ellipse(ctx, x, y + 14, 13, 17)
        fill_stroke(ctx, (P.SUNNY, P.CORAL, P.MINT, P.PINK)[i % 4], P.INK, 3)
    # a round rug where the bowl stands
    ellipse(ctx, 1177, H - 414 + 30, 230, 70)
    fill_stroke(ctx, P.lighter(P.CORAL, 0.4), P.INK, 4)
    ellipse(ctx, 1177, H - 414 + 30, 180, 52)
    fill_stroke(ctx, None, P.WHITE, 6)


def _band_beach(ctx, rnd):
    """x 1920..2400: sand with a boardwalk and beach grass."""
    x0, x1 = 1920, 2400
    _gradient(ctx, BACK_EDGE - 40, H, P.SAND, P.SAND_DARK, x0, x1)
    # gentle waves lapping at the back
    ctx.move_to(x0, BACK_EDGE - 40)
    for i in range(8):
        xa = x0 + i * 60
        ctx.curve_to(xa + 15, BACK_EDGE - 22, xa + 45, BACK_EDGE - 22, xa + 60, BACK_EDGE - 40)
    ctx.line_to(x1, BACK_EDGE - 60)
    ctx.line_to(x0, BACK_EDGE - 60)
    ctx.close_path()
    fill_stroke(ctx, P.FOAM, None)
    # boardwalk across the band
    ctx.save()
    polygon(ctx, [(x0, 1440), (x1, 1400), (x1, 1520), (x0, 1560)])
    ctx.clip()
    _planks(ctx, x0, x1, 1380, 1580, P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK, rnd)
    ctx.restore()
    polygon(ctx, [(x0, 1440), (x1, 1400), (x1, 1520), (x0, 1560)])
    fill_stroke(ctx, None, P.INK, 4)
    for (x, y) in ((1990, 660), (2340, 700), (2360, 1250)):
        for a in (-0.5, -0.2, 0.15, 0.45):
            ctx.move_to(x, y)
            ctx.curve_to(x + a * 40, y - 40, x + a * 90, y - 70, x + a * 110, y - 80)
            set_colour(ctx, P.GRASS_DARK)
            ctx.set_line_width(6)
            ctx.stroke()
    for _ in range(12):
        shell(ctx, rnd.uniform(1940, 2380), rnd.uniform(680, 1680), 9,
              rnd.choice((P.SHELL_NORMAL, P.CREAM)), P.SHELL_NORMAL_LINE)
    star(ctx, 2050, 1640, 20, 9)
    fill_stroke(ctx, P.CORAL, P.INK, 3)


def _band_pier(ctx, rnd):
    """x 2400..2880: the pier in blue-painted planks, with bollards and a life ring."""
    _planks(ctx, 2400, 2880, BACK_EDGE, H, P.lighter(P.PIER_BLUE, 0.3), P.PIER_BLUE, P.PIER_BLUE_DARK, rnd)
    _railing(ctx, 2400, 2880, BACK_EDGE, P.WOOD_LIGHT, P.WOOD)
    for (x, y) in ((2440, 1640), (2840, 1600)):
        ellipse(ctx, x, y, 30, 12)
        fill_stroke(ctx, P.BLACKISH, P.INK, 4)
        rounded_rect(ctx, x - 26, y - 60, 52, 60, 14)
        fill_stroke(ctx, P.BLACKISH, P.INK, 4)
        ellipse(ctx, x, y - 60, 32, 12)
        fill_stroke(ctx, (110, 100, 104), P.INK, 4)
    # life ring hanging on the railing
    x, y = 2660, BACK_EDGE - 60
    circle(ctx, x, y, 44)
    fill_stroke(ctx, P.WHITE, P.INK, 4)
    for k in range(4):
        ctx.save()
        circle(ctx, x, y, 44)
        ctx.clip()
        ctx.move_to(x, y)
        ctx.arc(x, y, 50, k * math.pi / 2, k * math.pi / 2 + math.pi / 4)
        ctx.close_path()
        fill_stroke(ctx, P.RED, None)
        ctx.restore()
    circle(ctx, x, y, 44)
    fill_stroke(ctx, None, P.INK, 4)
    circle(ctx, x, y, 22)
    fill_stroke(ctx, P.PIER_BLUE, P.INK, 4)
    # a coil of rope
    for r in (30, 22, 14):
        ellipse(ctx, 2790, 1250, r * 1.4, r * 0.6)
        fill_stroke(ctx, None, P.WOOD_DARK, 7)


def _band_edges(ctx):
    """Low steps between the bands, so each expansion reads as a new part of the terrace."""
    for x in (480, 960, 1920, 2400):
        polygon(ctx, [(x - 10, BACK_EDGE - 10), (x + 10, BACK_EDGE - 10), (x + 24, H), (x - 24, H)])
        fill_stroke(ctx, P.CREAM_DARK, P.INK, 4)
        for y in range(BACK_EDGE + 80, H, 220):
            t = (y - BACK_EDGE) / (H - BACK_EDGE)
            circle(ctx, x, y, 10 + 6 * t)
            fill_stroke(ctx, P.SUNNY, P.INK, 3)


def render():
    """The whole picture as a cairo surface (the same every time: the scatter is seeded)."""
    rnd = random.Random(2880)
    surface, ctx = canvas(W, H)
    _sky_and_sea(ctx, rnd)
    _band_cove(ctx, rnd)
    _band_garden(ctx, rnd)
    _band_deck(ctx, rnd)
    _band_beach(ctx, rnd)
    _band_pier(ctx, rnd)
    _band_edges(ctx)
    return surface


def build(out_path):
    from .paint import save_jpeg
    save_jpeg(render(), out_path, quality=84)
