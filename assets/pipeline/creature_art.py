"""Draws a Zururiva with cairo from its line in creatures.py.

draw(ctx, tag, cx, base_y, size, pose) puts the creature's feet on base_y, centred on cx, in a
box about `size` high. Poses: "idle" (eyes open), "happy" (eyes closed in a smile, a little
squashed), "blink" (eyes closed, calm), "wow" (round mouth, stretched up).
"""

import math

from . import palette as P
from .paint import (circle, ellipse, fill_stroke, heart, polygon, set_colour, smooth_blob,
                    star, rounded_rect)
from .creatures import CARRIER, CREATURES

SHAPES = {
    # (half width, half height, top pinch, bottom spread)
    "round": (0.36, 0.31, 0.0, 0.0),
    "egg": (0.30, 0.36, 0.10, 0.04),
    "wide": (0.42, 0.27, 0.0, 0.06),
    "bean": (0.33, 0.33, 0.04, 0.0),
    "drop": (0.30, 0.35, 0.30, 0.05),
    "pear": (0.33, 0.33, 0.22, 0.10),
    "small": (0.30, 0.26, 0.0, 0.0),
    "sealion": (0.26, 0.38, 0.12, 0.12),
}


def _body_points(cx, cy, hw, hh, pinch, spread, squash):
    hw *= 1.0 + squash
    hh *= 1.0 - squash
    pts = []
    n = 16
    for i in range(n):
        a = -math.pi / 2 + i * 2 * math.pi / n
        x, y = math.cos(a), math.sin(a)
        w = hw
        if y < 0:          # upper half narrows for egg and drop shapes
            w *= 1.0 - pinch * (-y) ** 1.5
        else:
            w *= 1.0 + spread * y
        yy = y * hh
        if y > 0.6:        # flat-ish bottom so it sits
            yy = hh * (0.6 + (y - 0.6) * 0.55)
        if pinch > 0.25 and i == 0:
            yy -= hh * 0.12  # a soft tip for the drop
        pts.append((cx + x * w, cy + yy))
    return pts


def _eyes(ctx, ex, ey, r, pose, lw, colour=P.INK):
    for sx in (-1, 1):
        x = ex + sx * r * 2.6
        if pose in ("happy", "blink"):
            set_colour(ctx, colour)
            ctx.set_line_width(lw * 1.2)
            if pose == "happy":
                ctx.arc(x, ey + r * 0.5, r * 1.0, math.pi * 1.15, math.pi * 1.85)
            else:
                ctx.arc_negative(x, ey - r * 0.3, r * 1.0, math.pi * 0.85, math.pi * 0.15)
            ctx.stroke()
        else:
            ellipse(ctx, x, ey, r, r * 1.2)
            set_colour(ctx, colour)
            ctx.fill()
            set_colour(ctx, P.WHITE)
            circle(ctx, x + r * 0.3, ey - r * 0.45, r * 0.42)
            ctx.fill()
            circle(ctx, x - r * 0.35, ey + r * 0.45, r * 0.18)
            ctx.fill()


def _mouth(ctx, mx, my, r, pose, lw):
    set_colour(ctx, P.INK)
    ctx.set_line_width(lw)
    if pose == "wow":
        ellipse(ctx, mx, my + r * 0.3, r * 0.55, r * 0.7)
        fill_stroke(ctx, (226, 110, 110), P.INK, lw * 0.8)
    elif pose == "happy":
        ctx.move_to(mx - r, my)
        ctx.curve_to(mx - r * 0.6, my + r * 1.3, mx + r * 0.6, my + r * 1.3, mx + r, my)
        ctx.close_path()
        fill_stroke(ctx, (232, 116, 120), P.INK, lw * 0.8)
    else:
        ctx.arc(mx - r * 0.5, my, r * 0.5, 0.1, math.pi - 0.1)
        ctx.stroke()
        ctx.arc(mx + r * 0.5, my, r * 0.5, 0.1, math.pi - 0.1)
        ctx.stroke()


def _ears(ctx, kind, cx, top, hw, colour, inner, lw, s):
    if kind == "none":
        return
    dark = P.darker(colour, 0.12)
    for sx in (-1, 1):
        x = cx + sx * hw * 0.62
        if kind == "round":
            circle(ctx, x, top + s * 0.04, s * 0.085)
            fill_stroke(ctx, colour, P.INK, lw)
            circle(ctx, x, top + s * 0.045, s * 0.045)
            fill_stroke(ctx, P.PINK, None)
        elif kind == "cat":
            polygon(ctx, [(x - sx * s * 0.10, top + s * 0.08), (x + sx * s * 0.02, top - s * 0.10),
                          (x + sx * s * 0.11, top + s * 0.07)])
            fill_stroke(ctx, colour, P.INK, lw)
            polygon(ctx, [(x - sx * s * 0.05, top + s * 0.06), (x + sx * s * 0.02, top - s * 0.04),
                          (x + sx * s * 0.07, top + s * 0.06)])
            fill_stroke(ctx, P.PINK, None)
        elif kind == "bunny":
            ctx.save()
            ctx.translate(x - sx * s * 0.05, top + s * 0.02)
            ctx.rotate(sx * 0.18)
            ellipse(ctx, 0, -s * 0.13, s * 0.06, s * 0.17)
            fill_stroke(ctx, colour, P.INK, lw)
            ellipse(ctx, 0, -s * 0.12, s * 0.03, s * 0.12)
            fill_stroke(ctx, P.PINK, None)
            ctx.restore()
        elif kind == "droop":
            ctx.save()
            ctx.translate(x + sx * s * 0.06, top + s * 0.10)
            ctx.rotate(-sx * 0.5)
            ellipse(ctx, 0, s * 0.06, s * 0.06, s * 0.12)
            fill_stroke(ctx, dark, P.INK, lw)
            ctx.restore()
        elif kind == "fin":
            ctx.move_to(x - sx * s * 0.06, top + s * 0.08)
            ctx.curve_to(x, top - s * 0.02, x + sx * s * 0.14, top - s * 0.06, x + sx * s * 0.16, top + s * 0.02)
            ctx.curve_to(x + sx * s * 0.10, top + s * 0.04, x + sx * s * 0.06, top + s * 0.10, x + sx * s * 0.04, top + s * 0.12)
            ctx.close_path()
            fill_stroke(ctx, dark, P.INK, lw)
        elif kind == "antenna":
            set_colour(ctx, P.INK)
            ctx.set_line_width(lw)
            ctx.move_to(x * 0.6 + cx * 0.4, top + s * 0.06)
            ctx.curve_to(x * 0.6 + cx * 0.4, top - s * 0.06, x + sx * s * 0.02, top - s * 0.08, x + sx * s * 0.04, top - s * 0.12)
            ctx.stroke()
            circle(ctx, x + sx * s * 0.04, top - s * 0.13, s * 0.035)
            fill_stroke(ctx, P.lighter(colour, 0.2) if colour != P.SUNNY else P.ORANGE, P.INK, lw * 0.8)
        elif kind == "horns":
            polygon(ctx, [(x - s * 0.04, top + s * 0.07), (x + sx * s * 0.03, top - s * 0.09), (x + s * 0.04, top + s * 0.07)])
            fill_stroke(ctx, P.CREAM, P.INK, lw)
        elif kind == "sprout" and sx == 1:
            set_colour(ctx, P.GRASS_DARK)
            ctx.set_line_width(lw)
            ctx.move_to(cx, top + s * 0.04)
            ctx.line_to(cx, top - s * 0.07)
            ctx.stroke()
            for d in (-1, 1):
                ctx.save()
                ctx.translate(cx + d * s * 0.055, top - s * 0.08)
                ctx.rotate(d * 0.5)
                ellipse(ctx, 0, 0, s * 0.06, s * 0.03)
                ctx.restore()
                fill_stroke(ctx, P.GRASS, P.INK, lw * 0.8)
        elif kind == "coral":
            set_colour(ctx, P.INK)
            ctx.set_line_width(lw * 3.2)
            pts = [(x, top + s * 0.06), (x + sx * s * 0.03, top - s * 0.06), (x + sx * s * 0.09, top - s * 0.11)]
            ctx.move_to(*pts[0]); ctx.line_to(*pts[1]); ctx.line_to(*pts[2])
            ctx.move_to(*pts[1]); ctx.line_to(x - sx * s * 0.03, top - s * 0.12)
            ctx.stroke_preserve()
            set_colour(ctx, (255, 120, 110))
            ctx.set_line_width(lw * 1.6)
            ctx.stroke()
        elif kind == "spikes" and sx == 1:
            for i in range(7):
                a = math.pi * (1.1 + i * 0.8 / 6)
                bx = cx + math.cos(a) * hw * 0.8
                by = top + s * 0.1 + math.sin(a) * s * 0.1
                tx = cx + math.cos(a) * hw * 1.05
                ty = top + s * 0.1 + math.sin(a) * s * 0.26
                polygon(ctx, [(bx - s * 0.04, by + s * 0.02), (tx, ty), (bx + s * 0.04, by + s * 0.02)])
                fill_stroke(ctx, P.darker(colour, 0.15), P.INK, lw * 0.8)


def _marks(ctx, kind, cx, cy, hw, hh, colour, lw, s):
    light = P.lighter(colour, 0.55)
    dark = P.darker(colour, 0.18)
    if kind == "spots":
        for (dx, dy, r) in ((-0.55, -0.45, 0.07), (0.62, -0.2, 0.055), (-0.7, 0.15, 0.05), (0.45, -0.62, 0.045)):
            circle(ctx, cx + dx * hw, cy + dy * hh, r * s)
            fill_stroke(ctx, light, None)
    elif kind == "stripes":
        set_colour(ctx, P.darker(colour, 0.28))
        ctx.set_line_width(s * 0.035)
        for dx in (-0.35, 0.0, 0.35):
            ctx.move_to(cx + dx * hw - s * 0.03, cy - hh * 0.98)
            ctx.line_to(cx + dx * hw, cy - hh * 0.72)
            ctx.stroke()
        for sx in (-1, 1):
            for dy in (-0.05, 0.2):
                ctx.move_to(cx + sx * hw * 0.98, cy + dy * hh)
                ctx.line_to(cx + sx * hw * 0.72, cy + dy * hh + s * 0.02)
                ctx.stroke()
    elif kind == "freckles":
        set_colour(ctx, P.darker(colour, 0.35))
        for sx in (-1, 1):
            for (dx, dy) in ((0.5, 0.12), (0.62, 0.05), (0.56, 0.22)):
                circle(ctx, cx + sx * dx * hw, cy + dy * hh, s * 0.011)
                ctx.fill()
    elif kind == "patch":
        ellipse(ctx, cx, cy + hh * 0.02, hw * 0.62, hh * 0.55)
        fill_stroke(ctx, (250, 226, 190), None)
    elif kind == "stars":
        for (dx, dy, r) in ((-0.62, -0.4, 0.035), (0.58, -0.5, 0.03), (0.72, 0.1, 0.028), (-0.75, 0.2, 0.025)):
            star(ctx, cx + dx * hw, cy + dy * hh, r * s, r * s * 0.45)
            fill_stroke(ctx, P.SUNNY, None)
    elif kind == "sparkle":
        for (dx, dy, r) in ((-0.62, -0.45, 0.03), (0.64, -0.3, 0.026), (0.5, 0.35, 0.02)):
            star(ctx, cx + dx * hw, cy + dy * hh, r * s, r * s * 0.3, 4)
            fill_stroke(ctx, P.WHITE, None)
    elif kind == "waves":
        set_colour(ctx, P.WHITE)
        ctx.set_line_width(s * 0.025)
        for dy in (0.25, 0.5):
            y = cy + dy * hh
            ctx.move_to(cx - hw * 0.8, y)
            for i in range(4):
                x0 = cx - hw * 0.8 + i * hw * 0.4
                ctx.curve_to(x0 + hw * 0.1, y - s * 0.03, x0 + hw * 0.3, y - s * 0.03, x0 + hw * 0.4, y)
            ctx.stroke()
    elif kind == "sailor":
        # blue collar stripes on a white body
        ctx.move_to(cx - hw * 0.85, cy + hh * 0.05)
        ctx.line_to(cx, cy + hh * 0.55)
        ctx.line_to(cx + hw * 0.85, cy + hh * 0.05)
        ctx.line_to(cx + hw * 0.9, cy + hh * 0.3)
        ctx.line_to(cx, cy + hh * 0.8)
        ctx.line_to(cx - hw * 0.9, cy + hh * 0.3)
        ctx.close_path()
        fill_stroke(ctx, (70, 120, 200), P.INK, lw * 0.7)
        heart(ctx, cx, cy + hh * 0.55, s * 0.035)
        fill_stroke(ctx, P.RED, None)
    elif kind == "bubbles":
        for (dx, dy, r) in ((-0.6, -0.4, 0.05), (0.62, -0.3, 0.04), (0.5, 0.3, 0.03), (-0.7, 0.2, 0.035)):
            circle(ctx, cx + dx * hw, cy + dy * hh, r * s)
            fill_stroke(ctx, P.WHITE, P.lighter(colour, 0.2), lw * 0.5, 0.85)
            circle(ctx, cx + dx * hw - r * s * 0.3, cy + dy * hh - r * s * 0.3, r * s * 0.25)
            fill_stroke(ctx, P.WHITE, None)
    elif kind == "fluff":
        # tufts of fur on the top and the sides
        for (dx, dy) in ((-0.25, -1.0), (0.0, -1.05), (0.25, -1.0), (-0.98, 0.0), (0.98, 0.0)):
            circle(ctx, cx + dx * hw, cy + dy * hh, s * 0.045)
            fill_stroke(ctx, colour, None)
        set_colour(ctx, P.INK_SOFT)
        ctx.set_line_width(lw * 0.6)
        for dx in (-0.12, 0.0, 0.12):
            ctx.move_to(cx + dx * s, cy - hh * 0.95)
            ctx.line_to(cx + dx * s * 1.3, cy - hh * 0.82)
        ctx.stroke()
    elif kind == "sprinkles":
        for i, (dx, dy, a) in enumerate(((-0.6, -0.5, 0.5), (-0.2, -0.75, -0.4), (0.3, -0.7, 0.9), (0.65, -0.35, -0.2),
                                         (-0.75, 0.05, 1.2), (0.7, 0.15, 0.3))):
            ctx.save()
            ctx.translate(cx + dx * hw, cy + dy * hh)
            ctx.rotate(a)
            rounded_rect(ctx, -s * 0.025, -s * 0.008, s * 0.05, s * 0.016, s * 0.008)
            ctx.restore()
            fill_stroke(ctx, (P.ROSE, P.SKY_BLUE, P.SUNNY, P.MINT, P.LAVENDER, P.ORANGE)[i], None)
    elif kind == "clouds":
        for (dx, dy, r) in ((-0.6, -0.45, 0.05), (0.62, -0.35, 0.045)):
            for k in (-1, 0, 1):
                circle(ctx, cx + dx * hw + k * r * s * 0.9, cy + dy * hh + abs(k) * r * s * 0.3, r * s * (0.8 if k else 1.0))
                fill_stroke(ctx, P.WHITE, None)


def _accessory(ctx, kind, cx, cy, top, hw, hh, lw, s, colour):
    if kind == "acorn":
        ctx.save()
        ctx.translate(cx + hw * 0.2, top + s * 0.03)
        ctx.rotate(0.25)
        ctx.arc(0, 0, s * 0.13, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_stroke(ctx, (150, 96, 58), P.INK, lw)
        set_colour(ctx, P.darker((150, 96, 58), 0.3))
        ctx.set_line_width(lw * 0.6)
        for i in (-2, -1, 0, 1, 2):
            ctx.move_to(i * s * 0.045, -s * 0.01)
            ctx.line_to(i * s * 0.045 + s * 0.02, -s * 0.1 + abs(i) * s * 0.02)
        ctx.stroke()
        rounded_rect(ctx, -s * 0.015, -s * 0.19, s * 0.03, s * 0.07, s * 0.01)
        fill_stroke(ctx, (120, 76, 44), P.INK, lw * 0.7)
        ctx.restore()
    elif kind == "feather":
        ctx.save()
        ctx.translate(cx + hw * 0.35, top + s * 0.02)
        ctx.rotate(0.5)
        ellipse(ctx, 0, -s * 0.07, s * 0.03, s * 0.08)
        ctx.restore()
        fill_stroke(ctx, P.CORAL, P.INK, lw * 0.8)
    elif kind == "waveclip":
        ctx.save()
        ctx.translate(cx + hw * 0.45, top + s * 0.07)
        ctx.move_to(-s * 0.05, 0)
        ctx.curve_to(-s * 0.04, -s * 0.06, s * 0.04, -s * 0.06, s * 0.05, -s * 0.01)
        ctx.curve_to(s * 0.02, -s * 0.03, 0, -s * 0.01, s * 0.01, s * 0.01)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, P.WHITE, P.INK, lw * 0.8)
    elif kind == "nightcap":
        ctx.move_to(cx - hw * 0.7, top + s * 0.06)
        ctx.curve_to(cx - hw * 0.5, top - s * 0.12, cx + hw * 0.4, top - s * 0.16, cx + hw * 0.95, top + s * 0.02)
        ctx.curve_to(cx + hw * 0.5, top - s * 0.02, cx + hw * 0.3, top + s * 0.02, cx + hw * 0.7, top + s * 0.08)
        ctx.close_path()
        fill_stroke(ctx, P.SKY_BLUE, P.INK, lw)
        rounded_rect(ctx, cx - hw * 0.75, top + s * 0.03, hw * 1.5, s * 0.05, s * 0.025)
        fill_stroke(ctx, P.WHITE, P.INK, lw * 0.8)
        circle(ctx, cx + hw * 0.98, top + s * 0.05, s * 0.035)
        fill_stroke(ctx, P.WHITE, P.INK, lw * 0.8)
        for k, (dx, dy) in enumerate(((0.55, -0.9), (0.75, -1.1))):
            text_z(ctx, cx + hw * (0.9 + k * 0.2), top - s * (0.06 + k * 0.06), s * (0.05 + k * 0.015), lw)
    elif kind == "cone":
        # the ice cream's wafer cone hat, tip up, with a cherry
        polygon(ctx, [(cx - hw * 0.38, top + s * 0.07), (cx + hw * 0.38, top + s * 0.07), (cx, top - s * 0.14)])
        fill_stroke(ctx, (236, 186, 112), P.INK, lw)
        set_colour(ctx, P.darker((236, 186, 112), 0.25))
        ctx.set_line_width(lw * 0.5)
        for d in (-0.15, 0.0, 0.15):
            ctx.move_to(cx + hw * d - s * 0.03, top + s * 0.06)
            ctx.line_to(cx + hw * d + s * 0.03, top - s * 0.05)
        ctx.stroke()
        circle(ctx, cx, top - s * 0.15, s * 0.03)
        fill_stroke(ctx, P.RED, P.INK, lw * 0.8)
    elif kind == "starclip":
        star(ctx, cx + hw * 0.5, top + s * 0.08, s * 0.06, s * 0.028)
        fill_stroke(ctx, P.SUNNY, P.INK, lw * 0.8)
    elif kind == "seaweed":
        ctx.move_to(cx - hw * 0.9, cy + hh * 0.05)
        ctx.curve_to(cx - hw * 0.3, cy + hh * 0.28, cx + hw * 0.3, cy + hh * 0.28, cx + hw * 0.9, cy + hh * 0.05)
        ctx.line_to(cx + hw * 0.92, cy + hh * 0.24)
        ctx.curve_to(cx + hw * 0.3, cy + hh * 0.48, cx - hw * 0.3, cy + hh * 0.48, cx - hw * 0.92, cy + hh * 0.24)
        ctx.close_path()
        fill_stroke(ctx, P.GRASS_DARK, P.INK, lw * 0.8)
        rounded_rect(ctx, cx + hw * 0.35, cy + hh * 0.3, s * 0.06, s * 0.16, s * 0.02)
        fill_stroke(ctx, P.GRASS_DARK, P.INK, lw * 0.8)
    elif kind == "apron":
        # the mother: a kerchief and an apron with a heart pocket
        ctx.move_to(cx - hw * 0.5, cy + hh * 0.12)
        ctx.line_to(cx + hw * 0.5, cy + hh * 0.12)
        ctx.curve_to(cx + hw * 0.58, cy + hh * 0.6, cx + hw * 0.42, cy + hh * 0.9, cx, cy + hh * 0.9)
        ctx.curve_to(cx - hw * 0.42, cy + hh * 0.9, cx - hw * 0.58, cy + hh * 0.6, cx - hw * 0.5, cy + hh * 0.12)
        ctx.close_path()
        fill_stroke(ctx, (255, 190, 200), P.INK, lw * 0.8)
        heart(ctx, cx, cy + hh * 0.42, s * 0.04)
        fill_stroke(ctx, P.WHITE, None)
        ctx.move_to(cx - hw * 0.75, top + hh * 0.32)
        ctx.curve_to(cx - hw * 0.4, top - s * 0.05, cx + hw * 0.4, top - s * 0.05, cx + hw * 0.75, top + hh * 0.32)
        ctx.curve_to(cx + hw * 0.3, top + hh * 0.12, cx - hw * 0.3, top + hh * 0.12, cx - hw * 0.75, top + hh * 0.32)
        ctx.close_path()
        fill_stroke(ctx, P.CORAL, P.INK, lw * 0.8)
        for (dx, dy) in ((-0.3, 0.1), (0.1, 0.05), (0.4, 0.15)):
            circle(ctx, cx + dx * hw, top + hh * dy + s * 0.02, s * 0.012)
            fill_stroke(ctx, P.WHITE, None)
        polygon(ctx, [(cx + hw * 0.7, top + hh * 0.28), (cx + hw * 0.95, top + hh * 0.2), (cx + hw * 0.9, top + hh * 0.42)])
        fill_stroke(ctx, P.CORAL, P.INK, lw * 0.8)
    elif kind == "flower":
        _flower(ctx, cx + hw * 0.6, top + s * 0.06, s * 0.05, P.WHITE, P.SUNNY, lw)
    elif kind == "flowercrown":
        for i, c in enumerate((P.SUNNY, P.WHITE, P.ROSE, P.WHITE, P.SUNNY)):
            a = math.pi * (1.2 + i * 0.15)
            _flower(ctx, cx + math.cos(a) * hw * 0.85, cy + math.sin(a) * hh * 0.95, s * 0.038, c, P.ORANGE, lw * 0.7)
    elif kind == "boxer":
        ctx.move_to(cx - hw * 0.92, top + hh * 0.3)
        ctx.curve_to(cx - hw * 0.4, top + hh * 0.12, cx + hw * 0.4, top + hh * 0.12, cx + hw * 0.92, top + hh * 0.3)
        ctx.line_to(cx + hw * 0.95, top + hh * 0.48)
        ctx.curve_to(cx + hw * 0.4, top + hh * 0.3, cx - hw * 0.4, top + hh * 0.3, cx - hw * 0.95, top + hh * 0.48)
        ctx.close_path()
        fill_stroke(ctx, P.WHITE, P.INK, lw * 0.8)
        polygon(ctx, [(cx + hw * 0.9, top + hh * 0.38), (cx + hw * 1.2, top + hh * 0.25), (cx + hw * 1.15, top + hh * 0.55)])
        fill_stroke(ctx, P.WHITE, P.INK, lw * 0.8)
        for sx in (-1, 1):   # gloves
            circle(ctx, cx + sx * hw * 0.98, cy + hh * 0.35, s * 0.085)
            fill_stroke(ctx, P.RED, P.INK, lw)
            circle(ctx, cx + sx * hw * 0.98 - sx * s * 0.03, cy + hh * 0.3, s * 0.022)
            fill_stroke(ctx, P.lighter(P.RED, 0.5), None)
    elif kind == "sailorhat":
        ellipse(ctx, cx + hw * 0.1, top + s * 0.03, hw * 0.55, s * 0.05)
        fill_stroke(ctx, P.WHITE, P.INK, lw)
        ctx.arc(cx + hw * 0.1, top + s * 0.02, hw * 0.38, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_stroke(ctx, P.WHITE, P.INK, lw)
        rounded_rect(ctx, cx + hw * 0.1 - hw * 0.38, top - s * 0.01, hw * 0.76, s * 0.03, s * 0.01)
        fill_stroke(ctx, (70, 120, 200), None)
    elif kind == "shellhat":
        ctx.save()
        ctx.translate(cx - hw * 0.1, top + s * 0.0)
        ctx.rotate(-0.2)
        ctx.move_to(-s * 0.14, s * 0.05)
        ctx.curve_to(-s * 0.12, -s * 0.12, s * 0.1, -s * 0.18, s * 0.15, s * 0.05)
        ctx.close_path()
        fill_stroke(ctx, (255, 232, 200), P.INK, lw)
        set_colour(ctx, P.CORAL)
        ctx.set_line_width(lw * 0.8)
        for t in (-0.08, 0.0, 0.08):
            ctx.move_to(t * s, s * 0.04)
            ctx.curve_to(t * s * 0.8, -s * 0.04, t * s * 0.5, -s * 0.08, t * s * 0.3, -s * 0.11)
        ctx.stroke()
        ctx.restore()
    elif kind == "scarf":
        ctx.move_to(cx - hw * 0.9, cy + hh * 0.08)
        ctx.curve_to(cx - hw * 0.3, cy + hh * 0.3, cx + hw * 0.3, cy + hh * 0.3, cx + hw * 0.9, cy + hh * 0.08)
        ctx.line_to(cx + hw * 0.92, cy + hh * 0.3)
        ctx.curve_to(cx + hw * 0.3, cy + hh * 0.52, cx - hw * 0.3, cy + hh * 0.52, cx - hw * 0.92, cy + hh * 0.3)
        ctx.close_path()
        fill_stroke(ctx, P.RED, P.INK, lw * 0.8)
        rounded_rect(ctx, cx - hw * 0.55, cy + hh * 0.3, s * 0.07, s * 0.17, s * 0.02)
        fill_stroke(ctx, P.RED, P.INK, lw * 0.8)
        set_colour(ctx, P.WHITE)
        ctx.set_line_width(lw * 0.7)
        ctx.move_to(cx - hw * 0.55, cy + hh * 0.62); ctx.line_to(cx - hw * 0.55 + s * 0.07, cy + hh * 0.62)
        ctx.stroke()
    elif kind == "strawhat":
        ellipse(ctx, cx, top + s * 0.05, hw * 1.05, s * 0.06)
        fill_stroke(ctx, (246, 214, 130), P.INK, lw)
        ctx.arc(cx, top + s * 0.04, hw * 0.5, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_stroke(ctx, (246, 214, 130), P.INK, lw)
        rounded_rect(ctx, cx - hw * 0.5, top + s * 0.0, hw * 1.0, s * 0.035, s * 0.01)
        fill_stroke(ctx, P.RED, None)
    elif kind == "prince":
        # a red cape behind is drawn in draw(); here the crown
        polygon(ctx, [(cx - s * 0.09, top + s * 0.03), (cx - s * 0.1, top - s * 0.08), (cx - s * 0.045, top - s * 0.03),
                      (cx, top - s * 0.1), (cx + s * 0.045, top - s * 0.03), (cx + s * 0.1, top - s * 0.08),
                      (cx + s * 0.09, top + s * 0.03)])
        fill_stroke(ctx, P.SUNNY, P.INK, lw)
        circle(ctx, cx, top - s * 0.0, s * 0.018)
        fill_stroke(ctx, P.RED, None)
        # a little bow tie
        _bowtie(ctx, cx, cy + hh * 0.3, s * 0.06, P.RED, lw)
    elif kind == "bell":
        ctx.move_to(cx - hw * 0.8, cy + hh * 0.1)
        ctx.curve_to(cx - hw * 0.3, cy + hh * 0.3, cx + hw * 0.3, cy + hh * 0.3, cx + hw * 0.8, cy + hh * 0.1)
        set_colour(ctx, P.RED)
        ctx.set_line_width(s * 0.035)
        ctx.stroke()
        circle(ctx, cx, cy + hh * 0.32, s * 0.05)
        fill_stroke(ctx, P.SUNNY, P.INK, lw)
        set_colour(ctx, P.INK)
        ctx.set_line_width(lw * 0.7)
        ctx.move_to(cx - s * 0.03, cy + hh * 0.32); ctx.line_to(cx + s * 0.03, cy + hh * 0.32)
        ctx.stroke()
    elif kind == "halo":
        ellipse(ctx, cx, top - s * 0.1, hw * 0.5, s * 0.035)
        set_colour(ctx, (255, 236, 130))
        ctx.set_line_width(s * 0.025)
        ctx.stroke_preserve()
        set_colour(ctx, P.INK, 0.6)
        ctx.set_line_width(lw * 0.5)
        ctx.stroke()
    elif kind == "mushroom":
        ctx.arc(cx - hw * 0.05, top + s * 0.06, hw * 0.62, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_stroke(ctx, P.RED, P.INK, lw)
        for (dx, dy, r) in ((-0.3, -0.02, 0.03), (0.15, -0.08, 0.035), (0.38, 0.01, 0.025)):
            circle(ctx, cx + dx * hw * 1.3, top + s * 0.04 + dy * s, r * s)
            fill_stroke(ctx, P.WHITE, None)
    elif kind == "bowtie":
        _bowtie(ctx, cx, cy + hh * 0.35, s * 0.07, P.SKY_BLUE, lw)
    elif kind == "maid":
        # white frilled headband and apron front
        for i in range(5):
            circle(ctx, cx - hw * 0.5 + i * hw * 0.25, top + s * 0.045, s * 0.04)
            fill_stroke(ctx, P.WHITE, P.INK, lw * 0.7)
        rounded_rect(ctx, cx - hw * 0.5, top + s * 0.03, hw * 1.0, s * 0.04, s * 0.02)
        fill_stroke(ctx, P.WHITE, None)
        ctx.move_to(cx - hw * 0.45, cy + hh * 0.15)
        ctx.line_to(cx + hw * 0.45, cy + hh * 0.15)
        ctx.curve_to(cx + hw * 0.55, cy + hh * 0.6, cx + hw * 0.4, cy + hh * 0.85, cx, cy + hh * 0.85)
        ctx.curve_to(cx - hw * 0.4, cy + hh * 0.85, cx - hw * 0.55, cy + hh * 0.6, cx - hw * 0.45, cy + hh * 0.15)
        ctx.close_path()
        fill_stroke(ctx, P.WHITE, P.INK, lw * 0.8)
        _bowtie(ctx, cx, cy + hh * 0.16, s * 0.05, P.ROSE, lw * 0.8)
    elif kind == "forestar":
        star(ctx, cx, top + s * 0.1, s * 0.055, s * 0.025)
        fill_stroke(ctx, P.SUNNY, P.INK, lw * 0.8)
    elif kind == "goggles":
        set_colour(ctx, (60, 70, 90))
        ctx.set_line_width(s * 0.025)
        ctx.move_to(cx - hw * 0.95, top + hh * 0.34)
        ctx.curve_to(cx - hw * 0.4, top + hh * 0.12, cx + hw * 0.4, top + hh * 0.12, cx + hw * 0.95, top + hh * 0.34)
        ctx.stroke()
        for sx in (-1, 1):
            ellipse(ctx, cx + sx * hw * 0.3, top + hh * 0.22, s * 0.065, s * 0.05)
            fill_stroke(ctx, (200, 240, 255), P.INK, lw)
            set_colour(ctx, P.WHITE)
            ellipse(ctx, cx + sx * hw * 0.3 - s * 0.02, top + hh * 0.2, s * 0.015, s * 0.012)
            ctx.fill()
    elif kind == "bonnet":
        ctx.arc(cx, top + s * 0.1, hw * 0.9, math.pi * 1.05, math.pi * 1.95)
        ctx.curve_to(cx + hw * 0.6, top + s * 0.02, cx - hw * 0.6, top + s * 0.02, cx - hw * 0.88, top + s * 0.08)
        ctx.close_path()
        fill_stroke(ctx, P.lighter(P.SKY_BLUE, 0.5), P.INK, lw)
        _bowtie(ctx, cx + hw * 0.8, top + s * 0.14, s * 0.035, P.SKY_BLUE, lw * 0.7)
    elif kind == "gentleman":
        # moustache, monocle, top hat
        set_colour(ctx, P.CHOCOLATE)
        for sx in (-1, 1):
            ctx.move_to(cx, cy + hh * 0.08)
            ctx.curve_to(cx + sx * s * 0.05, cy + hh * 0.0, cx + sx * s * 0.12, cy + hh * 0.05, cx + sx * s * 0.13, cy - hh * 0.02)
            ctx.curve_to(cx + sx * s * 0.12, cy + hh * 0.18, cx + sx * s * 0.04, cy + hh * 0.2, cx, cy + hh * 0.12)
            ctx.close_path()
            fill_stroke(ctx, P.CHOCOLATE, P.INK, lw * 0.6)
        circle(ctx, cx + s * 0.093, cy - hh * 0.18, s * 0.052)
        set_colour(ctx, P.SUNNY)
        ctx.set_line_width(lw * 1.1)
        ctx.stroke()
        ctx.move_to(cx + s * 0.14, cy - hh * 0.12)
        ctx.curve_to(cx + s * 0.17, cy, cx + s * 0.15, cy + hh * 0.2, cx + s * 0.18, cy + hh * 0.3)
        ctx.set_line_width(lw * 0.5)
        ctx.stroke()
        ellipse(ctx, cx - hw * 0.05, top + s * 0.035, hw * 0.6, s * 0.03)
        fill_stroke(ctx, P.BLACKISH, P.INK, lw)
        rounded_rect(ctx, cx - hw * 0.05 - hw * 0.36, top - s * 0.16, hw * 0.72, s * 0.19, s * 0.015)
        fill_stroke(ctx, P.BLACKISH, P.INK, lw)
        rounded_rect(ctx, cx - hw * 0.05 - hw * 0.36, top - s * 0.02, hw * 0.72, s * 0.035, s * 0.005)
        fill_stroke(ctx, P.RED, None)
    elif kind == "whiskers":
        set_colour(ctx, P.INK)
        ctx.set_line_width(lw * 0.6)
        for sx in (-1, 1):
            for dy in (-0.02, 0.02):
                ctx.move_to(cx + sx * s * 0.07, cy + s * 0.035 + dy * s)
                ctx.line_to(cx + sx * s * 0.17, cy + s * 0.03 + dy * s * 2)
        ctx.stroke()


def text_z(ctx, x, y, size, lw):
    """A little "z" of sleep."""
    set_colour(ctx, P.NAVY)
    ctx.set_line_width(lw * 0.8)
    ctx.move_to(x - size / 2, y - size / 2)
    ctx.line_to(x + size / 2, y - size / 2)
    ctx.line_to(x - size / 2, y + size / 2)
    ctx.line_to(x + size / 2, y + size / 2)
    ctx.stroke()


def _flower(ctx, x, y, r, petal, centre, lw):
    for i in range(5):
        a = i * 2 * math.pi / 5
        circle(ctx, x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9, r * 0.62)
        fill_stroke(ctx, petal, P.INK, lw * 0.6)
    circle(ctx, x, y, r * 0.45)
    fill_stroke(ctx, centre, P.INK, lw * 0.6)


def _bowtie(ctx, x, y, r, colour, lw):
    polygon(ctx, [(x, y), (x - r, y - r * 0.6), (x - r, y + r * 0.6)])
    fill_stroke(ctx, colour, P.INK, lw * 0.8)
    polygon(ctx, [(x, y), (x + r, y - r * 0.6), (x + r, y + r * 0.6)])
    fill_stroke(ctx, colour, P.INK, lw * 0.8)
    circle(ctx, x, y, r * 0.28)
    fill_stroke(ctx, P.darker(colour, 0.1), P.INK, lw * 0.6)


def _one(ctx, tag, shape, colour, belly, ears, mark, extra, cx, base_y, s, pose, lw):
    """One body (the twins and the carried one call it twice)."""
    hw, hh, pinch, spread = SHAPES.get(shape, SHAPES["round"])
    hw *= s
    hh *= s
    squash = {"happy": 0.06, "wow": -0.05}.get(pose, 0.0)
    cy = base_y - hh * (1.0 - squash) - s * 0.05
    top = cy - hh * (1.0 - squash)

    if extra == "prince":   # cape behind the body
        ctx.move_to(cx - hw * 0.7, cy - hh * 0.3)
        ctx.curve_to(cx - hw * 1.3, cy + hh * 0.5, cx - hw * 1.1, base_y, cx - hw * 0.9, base_y - s * 0.02)
        ctx.line_to(cx + hw * 0.9, base_y - s * 0.02)
        ctx.curve_to(cx + hw * 1.1, base_y, cx + hw * 1.3, cy + hh * 0.5, cx + hw * 0.7, cy - hh * 0.3)
        ctx.close_path()
        fill_stroke(ctx, P.RED, P.INK, lw)
    if extra == "halo":     # soft glow of the legendary one
        for k in range(3):
            ellipse(ctx, cx, cy, hw * (1.35 - k * 0.1), hh * (1.45 - k * 0.1))
            set_colour(ctx, (255, 240, 160), 0.18)
            ctx.fill()

    _ears(ctx, ears, cx, top, hw, colour, belly, lw, s)

    # feet
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * hw * 0.45, base_y - s * 0.05, s * 0.085, s * 0.05)
        fill_stroke(ctx, P.darker(colour, 0.1), P.INK, lw)

    if shape == "sealion":
        # flippers and a tail fan
        for sx in (-1, 1):
            ctx.save()
            ctx.translate(cx + sx * hw * 0.95, cy + hh * 0.35)
            ctx.rotate(sx * 0.7)
            ellipse(ctx, 0, 0, s * 0.05, s * 0.12)
            ctx.restore()
            fill_stroke(ctx, P.darker(colour, 0.12), P.INK, lw)

    smooth_blob(ctx, _body_points(cx, cy, hw, hh, pinch, spread, squash))
    fill_stroke(ctx, colour, P.INK, lw)

    # belly
    if belly != colour:
        ellipse(ctx, cx, cy + hh * 0.38, hw * 0.58, hh * 0.45)
        fill_stroke(ctx, belly, None)
    if mark == "tuxedo":
        ellipse(ctx, cx, cy + hh * 0.12, hw * 0.68, hh * 0.78)
        fill_stroke(ctx, belly, None)
    else:
        _marks(ctx, mark, cx, cy, hw, hh, colour, lw, s)

    # arms (little nubs)
    if extra != "boxer":
        for sx in (-1, 1):
            ellipse(ctx, cx + sx * hw * 0.93, cy + hh * 0.28, s * 0.05, s * 0.07)
            fill_stroke(ctx, colour, P.INK, lw)

    # face
    face_y = cy - hh * 0.12
    if shape in ("drop", "egg", "pear", "sealion"):
        face_y = cy - hh * 0.05
    er = s * 0.035
    dark_body = sum(colour) < 330
    eye_colour = P.INK if not dark_body else (40, 30, 36)
    if dark_body:   # a pale face disc so the eyes read on dark bodies
        ellipse(ctx, cx, face_y + s * 0.03, hw * 0.6, hh * 0.42)
        fill_stroke(ctx, P.lighter(colour, 0.7), None)
    _eyes(ctx, cx, face_y, er, pose, lw, eye_colour)
    # cheeks
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * er * 4.4, face_y + er * 1.9, er * 1.2, er * 0.7)
        set_colour(ctx, P.ROSE, 0.45)
        ctx.fill()
    if shape == "sealion":
        ellipse(ctx, cx, face_y + er * 1.6, er * 1.6, er * 1.1)
        fill_stroke(ctx, P.lighter(colour, 0.45), P.INK, lw * 0.6)
        ellipse(ctx, cx, face_y + er * 1.0, er * 0.55, er * 0.4)
        fill_stroke(ctx, P.INK, None)
        _mouth(ctx, cx, face_y + er * 2.0, er * 0.7, pose, lw * 0.8)
    else:
        _mouth(ctx, cx, face_y + er * 1.6, er * 0.8, pose, lw * 0.8)

    _accessory(ctx, extra, cx, cy, top, hw, hh, lw, s, colour)


def draw(ctx, tag, cx, base_y, size, pose="idle", flip=False):
    """Draws creature `tag` with its feet on base_y in a box about `size` high."""
    nick, shape, colour, belly, ears, mark, extra, scale = CREATURES[tag]
    ctx.save()
    if flip:
        ctx.translate(cx, 0)
        ctx.scale(-1, 1)
        ctx.translate(-cx, 0)
    s = size * scale
    lw = max(1.6, size * 0.022)
    if shape == "twins":
        # a pink and a blue one holding hands, the blue one a little behind
        _one(ctx, tag, "small", belly, P.WHITE, "round", "none", "bowtie", cx + size * 0.2, base_y - size * 0.02,
             s * 0.78, pose, lw)
        _one(ctx, tag, "small", colour, P.WHITE, "round", "none", "flower", cx - size * 0.18, base_y, s * 0.78,
             pose, lw)
    elif shape == "carried":
        # the baby rides on the back of a big grey-green sibling who carries it everywhere
        _one(ctx, tag, "wide", CARRIER, (226, 240, 232), "none", "spots", "none", cx, base_y, s * 0.92,
             "blink" if pose == "idle" else pose, lw)
        _one(ctx, tag, "small", colour, belly, ears, mark, extra, cx + size * 0.02, base_y - size * 0.40, s * 0.5,
             pose, lw * 0.85)
    else:
        _one(ctx, tag, shape, colour, belly, ears, mark, extra, cx, base_y, s, pose, lw)
    ctx.restore()
