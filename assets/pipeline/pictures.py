"""Pictures made from the creature and toy drawings: thumbnails, the toys' terrace layers, the
per-creature sprite sheets of every toy, the special pairs, foods, treasures and expansions."""

import math
import os

from PIL import Image

from . import palette as P
from . import creature_art, toy_art, treasure_art
from .master import frame_names, sheet_dir
from .paint import (canvas, circle, ellipse, fill_stroke, polygon, rounded_rect, save_png,
                    set_colour, shell, star, text, to_image)

# One frame of a creature on a toy: the creature stands with its feet FOOT units above the
# frame's lower edge, centred. Every toy's sheet uses this frame, so every creature's texture
# fits every toy's layout.
FRAME_W, FRAME_H = 136, 140
FOOT = 8
CREATURE_SIZE = 112

# Toys whose shop picture is drawn large (the game shows them at 0.6 in the gift list).
BIG_IMAGE_TOYS = {2003, 2007, 2008, 2010, 2011, 2012, 2013, 2014, 2017, 2018, 2021, 2024, 2025,
                  2026, 2027, 2028}


def creature_thumbnail(tag, path, size=240):
    surface, ctx = canvas(size, size)
    creature_art.draw(ctx, tag, size / 2, size - size * 0.06, size * 0.9, "idle")
    save_png(surface, path)


def _toy_surface(toy_id, parts, margin=24):
    draw, w, h = toy_art.LOOKS[toy_id][:3]
    width, height = w + 2 * margin + 40, h + 2 * margin + 40
    surface, ctx = canvas(width, height)
    cx, by = width / 2, height - margin
    for part in parts:
        toy_art.draw(ctx, toy_id, cx, by, part)
    return surface, (cx, by)


def toy_layers(toy_id, out_dir):
    """back.png and front.png (terrace scale) with the foot point at the bottom centre, plus
    whole.png (both layers) for the toy's thumbnail child on the terrace."""
    for name, parts in (("toy_back", ("back",)), ("toy_front", ("front",)), ("toy_whole", ("back", "front"))):
        if name == "toy_front" and toy_id not in toy_art.HAS_FRONT:
            continue
        surface, _ = _toy_surface(toy_id, parts)
        save_png(surface, os.path.join(out_dir, name + ".png"))


def toy_layer_size(toy_id, margin=24):
    draw, w, h = toy_art.LOOKS[toy_id][:3]
    return w + 2 * margin + 40, h + 2 * margin + 40, margin


def toy_thumbnail(toy_id, path):
    """The shop picture: the whole toy, drawn again at the scale that fits what it draws (its
    shadow included) in the box, with that drawn part in the box's middle, whatever room the
    toy's terrace layer leaves around it (a small ball sits low and to one side of its layer)."""
    surface, (cx, by) = _toy_surface(toy_id, ("back", "front"))
    x0, y0, x1, y1 = to_image(surface).getchannel("A").getbbox()
    box = 300 if (2000 + toy_id) in BIG_IMAGE_TOYS else 180
    fit = box * 0.86
    scale = min(fit / (x1 - x0), fit / (y1 - y0), 2.5)   # small toys grow, but stay small beside big ones
    out, ctx = canvas(box, box)
    ctx.translate(box / 2, box / 2)
    ctx.scale(scale, scale)
    ctx.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    for part in ("back", "front"):
        toy_art.draw(ctx, toy_id, cx, by, part)
    save_png(out, path)


def _frame_creature(ctx, tag, x0, pose):
    creature_art.draw(ctx, tag, x0 + FRAME_W / 2, FRAME_H - FOOT, CREATURE_SIZE, pose)


def sheet_texture(toy_id, tag, path, frames=2):
    poses = toy_art.LOOKS[toy_id][4]
    surface, ctx = canvas(FRAME_W * frames, FRAME_H)
    for j in range(frames):
        _frame_creature(ctx, tag, j * FRAME_W, poses[j % len(poses)])
    save_png(surface, path, colours=128)


def sheet_plist(toy_row, path, frames=2):
    names = frame_names(toy_row, frames)
    entries = []
    for j, name in enumerate(names):
        rect = "{{%d,0},{%d,%d}}" % (j * FRAME_W, FRAME_W, FRAME_H)
        entries.append(
            "\t\t<key>%s.png</key>\n\t\t<dict>\n"
            "\t\t\t<key>frame</key>\n\t\t\t<string>%s</string>\n"
            "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
            "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{%d,%d}}</string>\n"
            "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n"
            "\t\t</dict>\n" % (name, rect, FRAME_W, FRAME_H, FRAME_W, FRAME_H))
    body = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n%s\t</dict>\n'
            '\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n'
            '\t\t<key>size</key>\n\t\t<string>{%d,%d}</string>\n'
            '\t\t<key>textureFileName</key>\n\t\t<string>0.png</string>\n\t</dict>\n</dict>\n</plist>\n'
            % ("".join(entries), FRAME_W * frames, FRAME_H))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)


def toy_sheets(toy_row, tags, res_toy):
    """One plist per toy and one texture per creature ("<dir>/<tag - 1001>.png")."""
    toy_id = int(toy_row["id"])
    folder = os.path.join(res_toy, sheet_dir(toy_row["plist_path"]))
    sheet_plist(toy_row, os.path.join(res_toy, toy_row["plist_path"] + ".plist"))
    for tag in tags:
        sheet_texture(toy_id, tag, os.path.join(folder, "%d.png" % (tag - 1001)))


# --- special pairs: a creature with a scene file of its own at a toy ---------------------
# (toy tag, creature tag): scene file name, the picture size and how the pair is drawn
SPECIAL_PAIRS = {
    (2001, 1031): "toy_ball_ashika",
    (2002, 1012): "toy_rope_boxer",
    (2004, 1030): "toy_teaset_gentleman_1",
    (2005, 1030): "toy_teaset_gentleman_0",
    (2007, 1024): "toy_juce_0_maid",
    (2015, 1020): "toy_slide_legend",
    (2020, 1018): "toy_supring_prince",
    (2024, 1026): "toy_sofa_2_twin",
    (2025, 1026): "toy_sofa_4_twin",
    (2026, 1026): "toy_sofa_1_twin",
    (2027, 1026): "toy_sofa_3_twin",
}
SPECIAL_W, SPECIAL_H = 200, 210


def _prop(ctx, toy_tag, j, cx, by):
    """What the special creature holds or does at its toy, frame j."""
    lw = 3.0
    if toy_tag == 2001:          # balancing the ball on the nose
        y = by - 150 - (6 if j else 0)
        x = cx + (4 if j else -4)
        circle(ctx, x, y, 26)
        fill_stroke(ctx, P.WHITE, P.INK, lw)
        for i, c in enumerate((P.RED, P.SUNNY, P.SKY_BLUE)):
            ctx.save()
            circle(ctx, x, y, 26)
            ctx.clip()
            a = i * 2 * math.pi / 3 + j * 0.6
            ctx.move_to(x, y)
            ctx.arc(x, y, 30, a, a + math.pi / 3)
            ctx.close_path()
            fill_stroke(ctx, c, None)
            ctx.restore()
        circle(ctx, x, y, 26)
        fill_stroke(ctx, None, P.INK, lw)
    elif toy_tag == 2002:        # skipping: the rope over the head, then under the feet
        ctx.move_to(cx - 56, by - 60)
        if j == 0:
            ctx.curve_to(cx - 70, by - 190, cx + 70, by - 190, cx + 56, by - 60)
        else:
            ctx.curve_to(cx - 60, by + 6, cx + 60, by + 6, cx + 56, by - 60)
        set_colour(ctx, P.INK)
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        set_colour(ctx, P.CORAL)
        ctx.set_line_width(3.5)
        ctx.stroke()
    elif toy_tag in (2004, 2005):  # a teacup lifted to the moustache
        y = by - 74 - (10 if j else 0)
        ctx.move_to(cx + 24, y - 16)
        ctx.line_to(cx + 60, y - 16)
        ctx.curve_to(cx + 60, y, cx + 52, y + 6, cx + 42, y + 6)
        ctx.curve_to(cx + 32, y + 6, cx + 24, y, cx + 24, y - 16)
        ctx.close_path()
        fill_stroke(ctx, P.WHITE, P.INK, lw)
        if j:
            set_colour(ctx, P.WHITE, 0.8)
            ctx.set_line_width(3)
            ctx.move_to(cx + 44, y - 24)
            ctx.curve_to(cx + 36, y - 36, cx + 52, y - 44, cx + 44, y - 56)
            ctx.stroke()
    elif toy_tag == 2007:        # serving juice on a tray
        y = by - 66 - (6 if j else 0)
        ellipse(ctx, cx + 60, y, 34, 8)
        fill_stroke(ctx, P.STONE, P.INK, lw)
        polygon(ctx, [(cx + 50, y - 40), (cx + 72, y - 40), (cx + 68, y - 6), (cx + 54, y - 6)])
        fill_stroke(ctx, P.ORANGE, P.INK, lw)
        ctx.move_to(cx + 66, y - 40)
        ctx.line_to(cx + 74, y - 58)
        set_colour(ctx, P.RED)
        ctx.set_line_width(3)
        ctx.stroke()
    elif toy_tag == 2015:        # the legend's sparkles as it slides
        for k, (dx, dy) in enumerate(((-60, -120), (56, -100), (-40, -30), (70, -40))):
            if (k + j) % 2 == 0:
                star(ctx, cx + dx, by + dy, 12, 4, 4)
                fill_stroke(ctx, P.SUNNY, P.INK, 2)
    elif toy_tag == 2020:        # the prince raises a little sword of wood
        ctx.save()
        ctx.translate(cx + 50, by - 70)
        ctx.rotate(-0.6 - (0.4 if j else 0))
        rounded_rect(ctx, -4, -60, 8, 60, 3)
        fill_stroke(ctx, P.WOOD_LIGHT, P.INK, lw)
        rounded_rect(ctx, -12, -6, 24, 8, 3)
        fill_stroke(ctx, P.SUNNY, P.INK, lw)
        ctx.restore()
    elif toy_tag in (2024, 2025, 2026, 2027):  # the twins share a heart
        from .paint import heart
        heart(ctx, cx, by - 150 - (8 if j else 0), 14)
        fill_stroke(ctx, P.UI_HEART, P.INK, lw)


def special_picture(toy_tag, tag, j, path):
    surface, ctx = canvas(SPECIAL_W, SPECIAL_H)
    cx, by = SPECIAL_W / 2, SPECIAL_H - FOOT
    pose = ("idle", "happy")[j]
    size = 128
    if toy_tag == 2001:
        pose = ("wow", "happy")[j]
    creature_art.draw(ctx, tag, cx, by - (10 if (toy_tag == 2002 and j == 1) else 0), size, pose)
    _prop(ctx, toy_tag, j, cx, by)
    save_png(surface, path, colours=128)


# --- food, treasures, expansions, the transparent picture --------------------------------

TIN = (214, 222, 230)
TIN_DARK = (160, 170, 184)
MACKEREL_SKIN = (92, 136, 168)
MACKEREL_BELLY = (236, 228, 222)
MACKEREL_FLESH = (238, 186, 164)


def _mackerel_can(ctx, cx, by, w, full):
    """Food 2 comes in a tin: a short round can of mackerel, its lid rolled back. Full, pieces
    of striped blue mackerel fill it; empty, only the bare tin and a drop of oil are left."""
    rx, ry = w * 0.36, w * 0.09
    top, bottom = by - w * 0.42, by - ry - 2
    ellipse(ctx, cx, by - 6, w * 0.5, w * 0.1)          # the shadow
    set_colour(ctx, P.INK, 0.15)
    ctx.fill()
    # the lid, rolled back behind the can on its key
    ctx.save()
    ctx.translate(cx + rx * 0.35, top - ry * 0.9)
    ctx.rotate(-0.35)
    ellipse(ctx, 0, 0, rx * 0.95, ry * 1.6)
    fill_stroke(ctx, TIN, P.INK, 3.5)
    ellipse(ctx, 0, 0, rx * 0.78, ry * 1.25)
    fill_stroke(ctx, None, TIN_DARK, 2.5)
    ctx.restore()
    # the body: a band of sea-blue label between two tin rims
    ctx.move_to(cx - rx, top)
    ctx.line_to(cx - rx, bottom)
    ctx.save()
    ctx.translate(cx, bottom)
    ctx.scale(rx, ry)
    ctx.arc_negative(0, 0, 1, math.pi, 0)
    ctx.restore()
    ctx.line_to(cx + rx, top)
    ctx.close_path()
    fill_stroke(ctx, TIN, P.INK, 3.5)
    band_top, band_bottom = top + (bottom - top) * 0.22, top + (bottom - top) * 0.82
    ctx.move_to(cx - rx + 2, band_top)
    ctx.line_to(cx - rx + 2, band_bottom)
    ctx.save()
    ctx.translate(cx, band_bottom)
    ctx.scale(rx - 2, ry)
    ctx.arc_negative(0, 0, 1, math.pi, 0)
    ctx.restore()
    ctx.line_to(cx + rx - 2, band_top)
    ctx.save()
    ctx.translate(cx, band_top)
    ctx.scale(rx - 2, ry)
    ctx.arc(0, 0, 1, 0, math.pi)
    ctx.restore()
    ctx.close_path()
    fill_stroke(ctx, P.SEA_DEEP, None)
    # a white fish on the label
    fy = (band_top + band_bottom) / 2 + ry * 0.5
    ellipse(ctx, cx - w * 0.02, fy, w * 0.13, w * 0.045)
    fill_stroke(ctx, P.WHITE, None)
    polygon(ctx, [(cx + w * 0.1, fy), (cx + w * 0.17, fy - w * 0.045), (cx + w * 0.17, fy + w * 0.045)])
    fill_stroke(ctx, P.WHITE, None)
    circle(ctx, cx - w * 0.1, fy - w * 0.008, w * 0.012)
    fill_stroke(ctx, P.SEA_DEEP, None)
    # the open top: the rim, the inside, and what is left in it
    ellipse(ctx, cx, top, rx, ry)
    fill_stroke(ctx, TIN_DARK, P.INK, 3.5)
    ellipse(ctx, cx, top + 1, rx * 0.88, ry * 0.78)
    fill_stroke(ctx, (190, 198, 208) if not full else (208, 178, 120), None)
    if full:
        for (dx, dy, a) in ((-0.17, 0.0, 0.15), (0.02, -0.03, -0.1), (0.19, 0.01, 0.2)):
            ctx.save()
            ctx.translate(cx + dx * w, top + dy * w)
            ctx.rotate(a)
            ellipse(ctx, 0, 0, w * 0.1, w * 0.05)          # a piece of mackerel, skin side up
            fill_stroke(ctx, MACKEREL_BELLY, P.INK, 2.5)
            ctx.save()
            ellipse(ctx, 0, -w * 0.012, w * 0.1, w * 0.038)
            ctx.clip()
            ellipse(ctx, 0, -w * 0.012, w * 0.1, w * 0.038)
            fill_stroke(ctx, MACKEREL_SKIN, None)
            set_colour(ctx, P.NAVY)
            ctx.set_line_width(2.0)
            for k in range(4):                            # the mackerel's dark wavy stripes
                x0 = -w * 0.07 + k * w * 0.045
                ctx.move_to(x0, -w * 0.05)
                ctx.curve_to(x0 + w * 0.02, -w * 0.03, x0 - w * 0.015, -w * 0.015, x0 + w * 0.01, 0)
                ctx.stroke()
            ctx.restore()
            ellipse(ctx, w * 0.02, w * 0.028, w * 0.05, w * 0.012)   # the cut edge
            fill_stroke(ctx, MACKEREL_FLESH, None)
            ctx.restore()
    else:
        ellipse(ctx, cx + w * 0.08, top + ry * 0.2, w * 0.05, w * 0.015)   # a drop of oil
        fill_stroke(ctx, (232, 204, 130), None, alpha=0.8)
    ellipse(ctx, cx, top, rx, ry)
    fill_stroke(ctx, None, P.INK, 3.5)


def _bowl(ctx, cx, by, w, fill_kind, full):
    if fill_kind == 2:
        _mackerel_can(ctx, cx, by, w, full)
        return
    ellipse(ctx, cx, by - 6, w * 0.55, w * 0.1)
    set_colour(ctx, P.INK, 0.15)
    ctx.fill()
    top = by - w * 0.36
    if full:
        if fill_kind == 1:     # little dried fish
            for k, (dx, dy, a) in enumerate(((-0.22, -0.06, 0.3), (0.05, -0.12, -0.2), (0.24, -0.04, 0.5),
                                              (-0.05, -0.02, -0.5), (0.15, 0.0, 0.1))):
                ctx.save()
                ctx.translate(cx + dx * w, top + dy * w)
                ctx.rotate(a)
                ellipse(ctx, 0, 0, w * 0.11, w * 0.045)
                fill_stroke(ctx, (196, 206, 214), P.INK, 2.5)
                polygon(ctx, [(w * 0.1, 0), (w * 0.16, -w * 0.04), (w * 0.16, w * 0.04)])
                fill_stroke(ctx, (176, 186, 196), P.INK, 2.5)
                circle(ctx, -w * 0.06, -w * 0.005, w * 0.012)
                fill_stroke(ctx, P.INK, None)
                ctx.restore()
        else:                  # the seafood platter: shrimp, shells and a crab claw
            for (dx, dy, c) in ((-0.22, -0.06, P.CORAL), (0.0, -0.14, P.ORANGE), (0.22, -0.06, P.CORAL)):
                ctx.save()
                ctx.translate(cx + dx * w, top + dy * w)
                ctx.arc(0, 0, w * 0.1, math.pi * 0.9, math.pi * 2.2)
                set_colour(ctx, P.INK)
                ctx.set_line_width(w * 0.07)
                ctx.stroke_preserve()
                set_colour(ctx, c)
                ctx.set_line_width(w * 0.05)
                ctx.stroke()
                ctx.restore()
            shell(ctx, cx - w * 0.05, top + w * 0.0, w * 0.07, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
            shell(ctx, cx + w * 0.12, top + w * 0.02, w * 0.06, P.CREAM, P.SHELL_NORMAL_LINE)
            star(ctx, cx - w * 0.28, top + w * 0.02, w * 0.06, w * 0.025)
            fill_stroke(ctx, P.SUNNY, P.INK, 2)
    # the bowl itself
    ellipse(ctx, cx, top, w * 0.46, w * 0.1)
    fill_stroke(ctx, P.darker(P.SKY_BLUE, 0.3) if not full else None, None)
    ctx.move_to(cx - w * 0.48, top)
    ctx.curve_to(cx - w * 0.44, by - w * 0.02, cx + w * 0.44, by - w * 0.02, cx + w * 0.48, top)
    ctx.curve_to(cx + w * 0.3, top + w * 0.08, cx - w * 0.3, top + w * 0.08, cx - w * 0.48, top)
    ctx.close_path()
    fill_stroke(ctx, P.SKY_BLUE, P.INK, 3.5)
    from .paint import heart
    heart(ctx, cx, top + w * 0.15, w * 0.05)
    fill_stroke(ctx, P.WHITE, None)
    ellipse(ctx, cx, top, w * 0.48, w * 0.1)
    fill_stroke(ctx, None, P.INK, 3.5)


def food_picture(kind, path, full, size=200):
    surface, ctx = canvas(size, int(size * 0.7))
    _bowl(ctx, size / 2, size * 0.7 - 6, size * 0.92, kind, full)
    save_png(surface, path)


def sold_out_food(kind, path, size=160):
    """The food choice's picture of a food that has run out: the bowl faded, stamped."""
    surface, ctx = canvas(size, int(size * 0.7))
    _bowl(ctx, size / 2, size * 0.7 - 6, size * 0.92, kind, True)
    img = to_image(surface)
    from PIL import ImageEnhance
    faded = ImageEnhance.Color(img.convert("RGB")).enhance(0.2).convert("RGBA")
    faded.putalpha(img.getchannel("A").point(lambda a: int(a * 0.6)))
    from . import ui
    stamp = to_image(ui.sold_out(int(size * 0.8), int(size * 0.6)))
    faded.paste(stamp, ((faded.width - stamp.width) // 2, (faded.height - stamp.height) // 2), stamp)
    save_png(faded, path)


def mother_eating(j, path, size=150):
    """The mother at the food bowl: two frames, head down eating and chewing happily."""
    surface, ctx = canvas(size, size)
    creature_art.draw(ctx, 1009, size / 2, size - 6, size * 0.8, ("blink", "happy")[j])
    save_png(surface, path)


def treasure_picture(row, path, size=200):
    surface, ctx = canvas(size, size)
    treasure_art.draw(ctx, row["name"], int(row["blubby_tag"]), size / 2, size / 2, size * 0.4)
    save_png(surface, path)


def expansion_pictures(rows, img_dir):
    """The shop's picture of each expansion (img/ + its file_path): the band of the terrace it opens."""
    from . import background
    whole = to_image(background.render())
    bands = {1: (1920, 2400), 2: (480, 960), 3: (2400, 2880), 4: (0, 480)}
    for row in rows:
        x0, x1 = bands.get(int(row["id"]), (960, 1920))
        img = whole.crop((x0, 300, x1, 1200)).resize((240, 450), Image.LANCZOS)
        save_png(img, os.path.join(img_dir, row["file_path"]))


def exchange_shells(gold, path, size=200):
    """The shell exchange's picture: a little heap of the shells the player receives."""
    surface, ctx = canvas(size, size)
    fill, line = (P.SHELL_GOLD, P.SHELL_GOLD_LINE) if gold else (P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    ellipse(ctx, size / 2, size * 0.8, size * 0.4, size * 0.09)
    set_colour(ctx, P.INK, 0.18)
    ctx.fill()
    heap = [(0.3, 0.68), (0.5, 0.7), (0.7, 0.68), (0.4, 0.52), (0.6, 0.52), (0.5, 0.36)]
    for x, y in heap:
        shell(ctx, size * x, size * y, size * 0.14, fill, line)
    if gold:
        for x, y in ((0.2, 0.3), (0.82, 0.36), (0.72, 0.16)):
            star(ctx, size * x, size * y, size * 0.05, size * 0.02, 4)
            fill_stroke(ctx, P.WHITE, P.SHELL_GOLD_LINE, 1.5)
    save_png(surface, path)


def transparent(path):
    save_png(Image.new("RGBA", (4, 4), (0, 0, 0, 0)), path, colours=0)


# The album tutorial's two sample photos: shots as the camera files them (a 360 x 288 crop of
# the terrace around a creature, opaque), of the first visitor at its first toy.
ALBUM_SAMPLE_W, ALBUM_SAMPLE_H = 360, 288


def album_samples(paths):
    from . import background
    whole = to_image(background.render())
    scenes = [
        # (crop box on the terrace picture, toy 1 at, creatures: tag, x, pose)
        ((1150, 560, 1690, 992), (0.68, 0.88), [(1001, 0.36, "happy")]),
        ((1940, 520, 2480, 952), (0.26, 0.9), [(1001, 0.55, "idle"), (1003, 0.82, "wow")]),
    ]
    for path, (box, ball, creatures) in zip(paths, scenes):
        shot = whole.crop(box).resize((ALBUM_SAMPLE_W, ALBUM_SAMPLE_H), Image.LANCZOS).convert("RGBA")
        surface, ctx = canvas(ALBUM_SAMPLE_W, ALBUM_SAMPLE_H)
        toy, (tx, ty) = _toy_surface(1, ("back", "front"))
        toy_img = to_image(toy)
        toy_img.thumbnail((110, 110), Image.LANCZOS)
        for tag, x, pose in creatures:
            cx, by = ALBUM_SAMPLE_W * x, ALBUM_SAMPLE_H * 0.9
            ellipse(ctx, cx, by, 52, 12)
            set_colour(ctx, P.INK, 0.18)
            ctx.fill()
            creature_art.draw(ctx, tag, cx, by, 150, pose)
        layer = to_image(surface)
        shot.alpha_composite(toy_img, (int(ALBUM_SAMPLE_W * ball[0] - toy_img.width / 2),
                                       int(ALBUM_SAMPLE_H * ball[1] - toy_img.height)))
        shot.alpha_composite(layer)
        save_png(shot.convert("RGB"), path, colours=0)
