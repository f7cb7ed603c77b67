"""The UI kit: buttons (normal, pressed, dimmed), popup panels, the header and navigation
bars, balloons, hearts, shells, bars and check boxes. Every picture lands in res/UI/.

PICTURES maps a file name to its drawing; scene sources name these files, and the build
draws exactly the pictures listed here.
"""

import math
import os

from PIL import Image, ImageEnhance

from . import palette as P
from . import creature_art
from .paint import (canvas, circle, ellipse, fill_stroke, heart, polygon, rounded_rect,
                    save_png, set_colour, shell, star, text, to_image)


# --- buttons -------------------------------------------------------------------------

def _button(w, h, label, colour, dark, icon=None, pressed=False, text_size=None):
    surface, ctx = canvas(w, h)
    sink = 4 if pressed else 0
    rounded_rect(ctx, 3, 8, w - 6, h - 11, (h - 11) / 2)
    fill_stroke(ctx, dark, P.INK, 3.5)
    face = P.darker(colour, 0.12) if pressed else colour
    rounded_rect(ctx, 3, 3 + sink, w - 6, h - 14, (h - 14) / 2)
    fill_stroke(ctx, face, P.INK, 3.5)
    rounded_rect(ctx, 14, 8 + sink, w - 28, (h - 14) * 0.32, (h - 14) * 0.16)
    set_colour(ctx, P.WHITE, 0.35)
    ctx.fill()
    cy = 3 + sink + (h - 14) / 2
    if icon:
        icon(ctx, h * 0.5 if label else w / 2, cy, (h - 14) * 0.32)
    if label:
        size = text_size or (h - 14) * 0.46
        x = w / 2 + (h * 0.18 if icon else 0)
        text(ctx, label, x, cy + size * 0.36, size, P.WHITE, outline=P.darker(dark, 0.2), outline_w=5)
    return surface


def _dimmed(surface):
    img = to_image(surface)
    alpha = img.getchannel("A")
    grey = ImageEnhance.Color(img.convert("RGB")).enhance(0.15)
    grey = ImageEnhance.Brightness(grey).enhance(1.05).convert("RGBA")
    grey.putalpha(alpha.point(lambda a: int(a * 0.8)))
    return grey


def _icon_shell(ctx, x, y, r):
    shell(ctx, x, y, r, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)


def _icon_gold(ctx, x, y, r):
    shell(ctx, x, y, r, P.SHELL_GOLD, P.SHELL_GOLD_LINE)


def _icon_close(ctx, x, y, r):
    set_colour(ctx, P.WHITE)
    ctx.set_line_width(r * 0.45)
    for s in (-1, 1):
        ctx.move_to(x - r * 0.7, y - s * r * 0.7)
        ctx.line_to(x + r * 0.7, y + s * r * 0.7)
    ctx.stroke()


def _icon_camera(ctx, x, y, r):
    rounded_rect(ctx, x - r * 1.2, y - r * 0.7, r * 2.4, r * 1.6, r * 0.3)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    rounded_rect(ctx, x - r * 0.4, y - r * 0.95, r * 0.8, r * 0.35, r * 0.1)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    circle(ctx, x, y + r * 0.1, r * 0.5)
    fill_stroke(ctx, P.SKY_BLUE, P.INK, 3)


def _icon_book(ctx, x, y, r):
    for s in (-1, 1):
        ctx.move_to(x, y - r * 0.7)
        ctx.curve_to(x + s * r * 0.5, y - r * 0.95, x + s * r * 1.0, y - r * 0.9, x + s * r * 1.2, y - r * 0.7)
        ctx.line_to(x + s * r * 1.2, y + r * 0.9)
        ctx.curve_to(x + s * r * 1.0, y + r * 0.7, x + s * r * 0.5, y + r * 0.75, x, y + r * 0.95)
        ctx.close_path()
        fill_stroke(ctx, P.WHITE, P.INK, 3)
    heart(ctx, x - r * 0.6, y, r * 0.3)
    fill_stroke(ctx, P.UI_HEART, None)


def _icon_bag(ctx, x, y, r):
    rounded_rect(ctx, x - r, y - r * 0.5, r * 2, r * 1.5, r * 0.3)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    ctx.arc(x, y - r * 0.5, r * 0.55, math.pi, 2 * math.pi)
    set_colour(ctx, P.INK)
    ctx.set_line_width(3.5)
    ctx.stroke()
    _icon_shell(ctx, x, y + r * 0.25, r * 0.5)


def _icon_toys(ctx, x, y, r):
    circle(ctx, x - r * 0.4, y + r * 0.25, r * 0.65)
    fill_stroke(ctx, P.CORAL, P.INK, 3)
    rounded_rect(ctx, x + r * 0.1, y - r * 0.7, r * 1.0, r * 1.0, r * 0.2)
    fill_stroke(ctx, P.SUNNY, P.INK, 3)
    star(ctx, x + r * 0.6, y - r * 0.2, r * 0.3, r * 0.13)
    fill_stroke(ctx, P.WHITE, None)


def _icon_gear(ctx, x, y, r):
    for k in range(8):
        a = k * math.pi / 4
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        rounded_rect(ctx, -r * 0.22, -r * 1.1, r * 0.44, r * 0.5, r * 0.1)
        ctx.restore()
        fill_stroke(ctx, P.WHITE, P.INK, 2.5)
    circle(ctx, x, y, r * 0.8)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    circle(ctx, x, y, r * 0.32)
    fill_stroke(ctx, P.UI_BUTTON, P.INK, 3)


def _icon_star(ctx, x, y, r):
    star(ctx, x, y, r * 1.0, r * 0.45)
    fill_stroke(ctx, P.SUNNY, P.INK, 3)


def _icon_bird(ctx, x, y, r):
    ctx.move_to(x - r, y + r * 0.2)
    ctx.curve_to(x - r * 0.5, y + r * 0.9, x + r * 0.6, y + r * 0.8, x + r * 0.9, y - r * 0.4)
    ctx.line_to(x + r * 1.2, y - r * 0.7)
    ctx.line_to(x + r * 0.8, y - r * 0.75)
    ctx.curve_to(x + r * 0.4, y - r * 1.1, x - r * 0.2, y - r * 0.6, x, y - r * 0.2)
    ctx.curve_to(x - r * 0.5, y - r * 0.3, x - r * 0.9, y - r * 0.6, x - r * 0.9, y - r * 0.6)
    ctx.curve_to(x - r * 1.0, y - r * 0.2, x - r * 0.8, y, x - r, y + r * 0.2)
    ctx.close_path()
    fill_stroke(ctx, P.WHITE, None)


def _icon_f(ctx, x, y, r):
    text(ctx, "f", x, y + r * 0.75, r * 2.2, P.WHITE)


def _icon_photo(ctx, x, y, r):
    rounded_rect(ctx, x - r, y - r * 0.8, r * 2, r * 1.6, r * 0.2)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    polygon(ctx, [(x - r * 0.8, y + r * 0.6), (x - r * 0.2, y - r * 0.1), (x + r * 0.2, y + r * 0.3),
                  (x + r * 0.5, y), (x + r * 0.8, y + r * 0.6)])
    fill_stroke(ctx, P.GRASS, None)
    circle(ctx, x + r * 0.45, y - r * 0.4, r * 0.18)
    fill_stroke(ctx, P.SUNNY, None)


def _icon_arrow(direction):
    def draw(ctx, x, y, r):
        s = 1 if direction == "right" else -1
        polygon(ctx, [(x - s * r * 0.5, y - r * 0.8), (x + s * r * 0.7, y), (x - s * r * 0.5, y + r * 0.8)])
        fill_stroke(ctx, P.WHITE, None)
    return draw


# name: (width, height, label, colour, dark colour, icon)
BUTTONS = {
    "btn_ok": (220, 86, "确定", P.UI_BUTTON_OK, P.UI_BUTTON_OK_DARK, None),
    "btn_agree": (320, 92, "同意并开始", P.UI_BUTTON_OK, P.UI_BUTTON_OK_DARK, None),
    "btn_cancel": (220, 86, "取消", P.UI_BUTTON_CANCEL, P.UI_BUTTON_CANCEL_DARK, None),
    "btn_buy": (220, 86, "购买", P.UI_BUTTON, P.UI_BUTTON_DARK, None),
    "btn_full": (260, 86, "换食物", P.UI_BUTTON, P.UI_BUTTON_DARK, None),
    "btn_shop": (220, 86, "去商店", P.UI_BUTTON, P.UI_BUTTON_DARK, _icon_bag),
    "btn_get": (150, 64, "领取", P.UI_BUTTON, P.UI_BUTTON_DARK, None),
    "btn_all_get": (300, 90, "全部领取", P.UI_BUTTON_OK, P.UI_BUTTON_OK_DARK, None),
    "btn_close": (76, 80, "", P.CORAL, P.darker(P.CORAL, 0.25), _icon_close),
    "btn_send": (240, 90, "发送", P.UI_BUTTON_OK, P.UI_BUTTON_OK_DARK, None),
    "btn_send_cancel": (240, 90, "取消", P.UI_BUTTON_CANCEL, P.UI_BUTTON_CANCEL_DARK, None),
    "btn_twitter": (200, 76, "分享", (94, 176, 236), (60, 136, 200), _icon_bird),
    "btn_facebook": (200, 76, "分享", (84, 112, 190), (58, 82, 150), _icon_f),
    "btn_album": (200, 76, "相册", P.PINK, P.ROSE, _icon_photo),
    "btn_picture": (200, 76, "图鉴", P.LAVENDER, P.PURPLE, _icon_book),
    "btn_setting": (80, 84, "", P.UI_BUTTON, P.UI_BUTTON_DARK, _icon_gear),
    "btn_review": (150, 64, "评价", P.SUNNY, P.ORANGE, _icon_star),
    "btn_left": (76, 80, "", P.UI_BUTTON, P.UI_BUTTON_DARK, _icon_arrow("left")),
    "btn_right": (76, 80, "", P.UI_BUTTON, P.UI_BUTTON_DARK, _icon_arrow("right")),
    "btn_back": (130, 70, "返回", P.UI_BUTTON_CANCEL, P.UI_BUTTON_CANCEL_DARK, None),
    "btn_expand": (260, 86, "扩建", P.UI_BUTTON, P.UI_BUTTON_DARK, None),
    "btn_legal": (240, 60, "法律声明", P.UI_BUTTON_CANCEL, P.UI_BUTTON_CANCEL_DARK, None),
    # the desktop host's stand-ins for the ads: see an offer, get an app, open the banner's offer
    "btn_go": (260, 86, "去看看", P.UI_BUTTON, P.UI_BUTTON_DARK, None),
    "btn_free": (130, 64, "免费", P.UI_BUTTON_OK, P.UI_BUTTON_OK_DARK, None),
    "btn_open": (120, 60, "打开", P.UI_BUTTON, P.UI_BUTTON_DARK, None),
}


def _nav_button(label, icon, pressed=False):
    w, h = 150, 128
    surface, ctx = canvas(w, h)
    sink = 4 if pressed else 0
    rounded_rect(ctx, 6, 10, w - 12, h - 14, 30)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, 3.5)
    rounded_rect(ctx, 6, 4 + sink, w - 12, h - 18, 30)
    fill_stroke(ctx, P.darker(P.UI_PANEL, 0.08) if pressed else P.UI_PANEL, P.INK, 3.5)
    circle(ctx, w / 2, 48 + sink, 32)
    fill_stroke(ctx, P.UI_BUTTON, None)
    icon(ctx, w / 2, 48 + sink, 20)
    text(ctx, label, w / 2, 104 + sink, 24, P.UI_TEXT)
    return surface


NAV = {
    "nav_camera": ("拍照", _icon_camera),
    "nav_album": ("图鉴", _icon_book),
    "nav_shop": ("商店", _icon_bag),
    "nav_toys": ("摆放", _icon_toys),
}


# --- panels and bars -------------------------------------------------------------------

def panel(w, h, title_colour=None):
    """A popup panel: cream paper in a wooden frame, with a soft inner line."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 10, w - 8, h - 14, 34)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, 4)
    rounded_rect(ctx, 4, 4, w - 8, h - 14, 34)
    fill_stroke(ctx, P.UI_PANEL_EDGE, P.INK, 4)
    rounded_rect(ctx, 18, 18, w - 36, h - 42, 24)
    fill_stroke(ctx, P.UI_PANEL, P.INK, 3)
    rounded_rect(ctx, 30, 30, w - 60, h - 66, 16)
    fill_stroke(ctx, None, P.CREAM_DARK, 3)
    for (x, y) in ((34, 34), (w - 34, 34), (34, h - 46), (w - 34, h - 46)):
        shell(ctx, x, y, 9, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    return surface


def ribbon(w, h, colour=P.CORAL):
    surface, ctx = canvas(w, h)
    for s in (-1, 1):
        x = w / 2 + s * (w / 2 - 30)
        polygon(ctx, [(x - 30, 14), (x + 30, 14), (x + 30 + s * 16, h / 2 + 4), (x + 30, h - 4), (x - 30, h - 4)])
        fill_stroke(ctx, P.darker(colour, 0.15), P.INK, 3.5)
    rounded_rect(ctx, 30, 4, w - 60, h - 14, 14)
    fill_stroke(ctx, colour, P.INK, 3.5)
    return surface


def bar(w, h, colour, back=False):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    if back:
        fill_stroke(ctx, P.UI_BAR_BACK, P.INK, 3)
    else:
        fill_stroke(ctx, colour, None)
        rounded_rect(ctx, 10, 5, w - 20, (h - 4) * 0.3, (h - 4) * 0.15)
        set_colour(ctx, P.WHITE, 0.4)
        ctx.fill()
    return surface


def bar_frame(w, h):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    fill_stroke(ctx, None, P.INK, 3.5)
    return surface


def frame_box(w, h, colour=P.WHITE, line=P.CREAM_DARK, radius=22):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 3, 3, w - 6, h - 6, radius)
    fill_stroke(ctx, colour, line, 4)
    return surface


def heart_icon(grade, size=64):
    surface, ctx = canvas(size, size)
    colours = {1: (P.lighter(P.UI_HEART, 0.6), 0), 2: (P.UI_HEART, 0), 3: (P.RED, 1)}
    c, sparkle = colours[grade]
    heart(ctx, size / 2, size / 2 + 2, size * 0.36)
    fill_stroke(ctx, c, P.INK, 3.5)
    ellipse(ctx, size * 0.36, size * 0.38, size * 0.06, size * 0.09)
    set_colour(ctx, P.WHITE, 0.8)
    ctx.fill()
    if grade >= 2:
        heart(ctx, size * 0.78, size * 0.24, size * 0.11)
        fill_stroke(ctx, c, P.INK, 2)
    if sparkle:
        star(ctx, size * 0.2, size * 0.2, size * 0.1, size * 0.04, 4)
        fill_stroke(ctx, P.SUNNY, P.INK, 1.5)
    return surface


def shell_icon(gold, size=56):
    surface, ctx = canvas(size, size)
    if gold:
        shell(ctx, size / 2, size / 2, size * 0.4, P.SHELL_GOLD, P.SHELL_GOLD_LINE)
    else:
        shell(ctx, size / 2, size / 2, size * 0.4, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    return surface


def counter(w, h, gold):
    """The header's pill that holds a shell count."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, h * 0.4, 6, w - h * 0.4 - 4, h - 12, (h - 12) / 2)
    fill_stroke(ctx, P.UI_PANEL, P.INK, 3.5)
    if gold:
        shell(ctx, h * 0.48, h / 2, h * 0.38, P.SHELL_GOLD, P.SHELL_GOLD_LINE)
    else:
        shell(ctx, h * 0.48, h / 2, h * 0.38, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    return surface


def header_back(w, h):
    surface, ctx = canvas(w, h)
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w, h - 26)
    for i in range(16, 0, -1):
        x0 = i * w / 16
        ctx.curve_to(x0 - 8, h - 2, x0 - w / 16 + 8, h - 2, x0 - w / 16, h - 26)
    ctx.close_path()
    fill_stroke(ctx, P.SEA_NEAR, P.INK, 4)
    rounded_rect(ctx, -10, -10, w + 20, h - 42, 20)
    fill_stroke(ctx, P.lighter(P.SEA_NEAR, 0.25), None)
    return surface


def nav_back(w, h):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, -20, 10, w + 40, h + 20, 36)
    fill_stroke(ctx, P.WOOD, P.INK, 4)
    rounded_rect(ctx, -20, 22, w + 40, h, 30)
    fill_stroke(ctx, P.WOOD_LIGHT, None)
    set_colour(ctx, P.WOOD_DARK)
    ctx.set_line_width(3)
    for x in range(40, w, 80):
        ctx.move_to(x, 30)
        ctx.line_to(x, h)
    ctx.stroke()
    return surface


def banner_back(w, h):
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    fill_stroke(ctx, P.CREAM, None)
    set_colour(ctx, P.CREAM_DARK)
    ctx.set_line_width(4)
    ctx.move_to(0, 2)
    ctx.line_to(w, 2)
    ctx.stroke()
    for x in range(20, w, 40):
        shell(ctx, x, h / 2, 7, P.CREAM_DARK, P.CREAM_DARK)
    return surface


def balloon(part, size=110):
    """The gift balloon's two parts: 0 the balloon with its string, 1 the present riding it (a
    wrapped box, whatever the waiting gifts are: normal shells, gold ones, or both)."""
    surface, ctx = canvas(size, int(size * 1.3))
    cx = size / 2
    if part == 0:
        ctx.move_to(cx, size * 0.9)
        ctx.curve_to(cx - 10, size * 1.05, cx + 10, size * 1.15, cx, size * 1.28)
        set_colour(ctx, P.INK)
        ctx.set_line_width(3)
        ctx.stroke()
        ellipse(ctx, cx, size * 0.48, size * 0.42, size * 0.44)
        fill_stroke(ctx, P.WHITE, P.INK, 4)
        polygon(ctx, [(cx - 8, size * 0.9), (cx + 8, size * 0.9), (cx, size * 0.84)])
        fill_stroke(ctx, P.WHITE, P.INK, 3)
        ellipse(ctx, cx - size * 0.18, size * 0.28, size * 0.06, size * 0.1)
        set_colour(ctx, P.SKY_BLUE, 0.5)
        ctx.fill()
    else:
        box, top = size * 0.46, size * 0.5
        rounded_rect(ctx, cx - box / 2, top - box * 0.3, box, box * 0.78, 5)        # the box
        fill_stroke(ctx, P.CORAL, P.INK, 3)
        rounded_rect(ctx, cx - box * 0.58, top - box * 0.46, box * 1.16, box * 0.26, 4)   # its lid
        fill_stroke(ctx, P.CORAL, P.INK, 3)
        rounded_rect(ctx, cx - box * 0.1, top - box * 0.46, box * 0.2, box * 0.94, 2)    # the ribbon
        fill_stroke(ctx, P.SUNNY, P.INK, 2)
        for side in (-1, 1):                                                              # and its bow
            polygon(ctx, [(cx, top - box * 0.46), (cx + side * box * 0.36, top - box * 0.72),
                          (cx + side * box * 0.3, top - box * 0.42)])
            fill_stroke(ctx, P.SUNNY, P.INK, 2)
        star(ctx, cx + size * 0.28, size * 0.22, size * 0.07, size * 0.03, 4)
        fill_stroke(ctx, P.SUNNY, P.INK, 1.5)
        star(ctx, cx - size * 0.3, size * 0.7, size * 0.05, size * 0.02, 4)
        fill_stroke(ctx, P.SUNNY, P.INK, 1.5)
    return surface


def tv_icon(size=110):
    surface, ctx = canvas(size, size)
    rounded_rect(ctx, 8, 22, size - 16, size - 34, 18)
    fill_stroke(ctx, P.CORAL, P.INK, 4)
    rounded_rect(ctx, 18, 32, size - 36, size - 54, 10)
    fill_stroke(ctx, P.SKY_LOW, P.INK, 3)
    for s in (-1, 1):
        ctx.move_to(size / 2, 24)
        ctx.line_to(size / 2 + s * 20, 4)
    set_colour(ctx, P.INK)
    ctx.set_line_width(4)
    ctx.stroke()
    for s in (-1, 1):
        rounded_rect(ctx, size / 2 + s * 30 - 6, size - 14, 12, 10, 3)
        fill_stroke(ctx, P.WOOD_DARK, P.INK, 2.5)
    return surface


def mov_play(size=50):
    surface, ctx = canvas(size, size)
    polygon(ctx, [(size * 0.3, size * 0.18), (size * 0.82, size * 0.5), (size * 0.3, size * 0.82)])
    fill_stroke(ctx, P.RED, P.INK, 3)
    return surface


def mov_count(size=54):
    surface, ctx = canvas(size, size)
    circle(ctx, size / 2, size / 2, size * 0.42)
    fill_stroke(ctx, P.WHITE, P.INK, 3.5)
    set_colour(ctx, P.INK)
    ctx.set_line_width(3.5)
    ctx.move_to(size / 2, size / 2)
    ctx.line_to(size / 2, size * 0.24)
    ctx.move_to(size / 2, size / 2)
    ctx.line_to(size * 0.7, size * 0.58)
    ctx.stroke()
    return surface


def speech(w, h, label=None, colour=P.WHITE, unit=None):
    """A rounded speech bubble with its tail pointing down; a unit is drawn right of the middle,
    for a number label placed just left of it (the TV's countdown: "60" then "分钟")."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 4, w - 8, h - 26, 24)
    fill_stroke(ctx, colour, P.INK, 3.5)
    polygon(ctx, [(w / 2 - 14, h - 24), (w / 2 + 14, h - 24), (w / 2, h - 4)])
    fill_stroke(ctx, colour, P.INK, 3.5)
    polygon(ctx, [(w / 2 - 12, h - 26), (w / 2 + 12, h - 26), (w / 2, h - 8)])
    fill_stroke(ctx, colour, None)
    if label:
        text(ctx, label, w / 2, (h - 22) / 2 + 10, 26, P.RED)
    if unit:
        text(ctx, unit, w / 2 + 8, (h - 22) / 2 + 9, 22, P.RED, align="left")
    return surface


def arrow(size=100):
    surface, ctx = canvas(size, size)
    polygon(ctx, [(size * 0.32, 6), (size * 0.68, 6), (size * 0.68, size * 0.5), (size * 0.9, size * 0.5),
                  (size * 0.5, size - 6), (size * 0.1, size * 0.5), (size * 0.32, size * 0.5)])
    fill_stroke(ctx, P.CORAL, P.INK, 4)
    rounded_rect(ctx, size * 0.4, 14, size * 0.1, size * 0.3, 4)
    set_colour(ctx, P.WHITE, 0.6)
    ctx.fill()
    return surface


def checkbox(on, size=72):
    surface, ctx = canvas(size, size)
    rounded_rect(ctx, 4, 4, size - 8, size - 8, 14)
    fill_stroke(ctx, P.WHITE, P.INK, 4)
    if on:
        set_colour(ctx, P.UI_BUTTON_OK_DARK)
        ctx.set_line_width(10)
        ctx.move_to(size * 0.22, size * 0.52)
        ctx.line_to(size * 0.42, size * 0.72)
        ctx.line_to(size * 0.8, size * 0.28)
        ctx.stroke()
    return surface


def logo(w=420, h=120):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 20, w - 8, h - 28, 36)
    fill_stroke(ctx, P.SEA_NEAR, P.INK, 4)
    creature_art.draw(ctx, 1001, 64, h - 10, 100, "happy")
    text(ctx, "祖鲁瓦的海边露台", w / 2 + 44, h / 2 + 22, 40, P.WHITE, outline=P.INK, outline_w=6)
    return surface


def loading_wave(w=640, h=160):
    surface, ctx = canvas(w, h)
    for k, c in enumerate((P.SEA_FAR, P.SEA_NEAR, P.SEA_DEEP)):
        y = 40 + k * 40
        ctx.move_to(0, y)
        for i in range(8):
            x0 = i * w / 8
            ctx.curve_to(x0 + w / 32, y - 18, x0 + 3 * w / 32, y - 18, x0 + w / 8, y)
        ctx.line_to(w, h)
        ctx.line_to(0, h)
        ctx.close_path()
        fill_stroke(ctx, c, None)
    return surface


def loading_back(w=640, h=1136):
    """The loading screen: a sunny sky over the sea and a strip of beach where friends wait."""
    import cairo
    surface, ctx = canvas(w, h)
    g = cairo.LinearGradient(0, 0, 0, h * 0.62)
    g.add_color_stop_rgb(0, *[c / 255 for c in P.SKY_TOP])
    g.add_color_stop_rgb(1, *[c / 255 for c in P.SKY_LOW])
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    for k in range(4):
        circle(ctx, w * 0.8, h * 0.1, 90 - k * 16)
        set_colour(ctx, P.SUN, 0.25)
        ctx.fill()
    for (x, y, r) in ((110, 200, 46), (470, 300, 36), (260, 110, 30)):
        for (dx, dy, f) in ((-1.0, 0.2, 0.55), (-0.4, -0.15, 0.75), (0.35, -0.05, 0.65), (0.95, 0.2, 0.5), (0, 0.3, 0.6)):
            circle(ctx, x + dx * r, y + dy * r, f * r)
        set_colour(ctx, P.CLOUD, 0.95)
        ctx.fill()
    sea_top = h * 0.62
    ctx.rectangle(0, sea_top, w, h * 0.2)
    fill_stroke(ctx, P.SEA_FAR, None)
    set_colour(ctx, P.FOAM, 0.6)
    ctx.set_line_width(4)
    for (x, y) in ((80, 30), (300, 60), (520, 40), (180, 110), (430, 130)):
        ctx.move_to(x - 24, sea_top + y)
        ctx.curve_to(x - 12, sea_top + y - 7, x + 12, sea_top + y - 7, x + 24, sea_top + y)
        ctx.stroke()
    sand_top = h * 0.8
    ctx.move_to(0, sand_top)
    for i in range(8):
        x0 = i * w / 8
        ctx.curve_to(x0 + w / 32, sand_top - 14, x0 + 3 * w / 32, sand_top - 14, x0 + w / 8, sand_top)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    fill_stroke(ctx, P.SAND, None)
    for (x, y) in ((70, 1080), (560, 1040), (330, 1110)):
        shell(ctx, x, y, 12, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    for tag, x, pose in ((1002, 120, "happy"), (1015, 235, "wow"), (1026, 420, "happy"), (1008, 535, "idle")):
        creature_art.draw(ctx, tag, x, h * 0.8 + 120, 120, pose)
    return surface


def loading_creature(pose, size=200):
    surface, ctx = canvas(size, size)
    creature_art.draw(ctx, 1001, size / 2, size - 10, size * 0.9, pose)
    return surface


def photo_frame(w, h):
    """The white frame around the share dialog's picture."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 12)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    ctx.rectangle(18, 18, w - 36, h - 36)
    fill_stroke(ctx, P.SKY_LOW, P.CREAM_DARK, 2)
    return surface


def text_field(w, h):
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
    fill_stroke(ctx, P.WHITE, P.CREAM_DARK, 4)
    return surface


def sold_out(w=130, h=130):
    surface, ctx = canvas(w, h)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.3)
    rounded_rect(ctx, -w * 0.46, -22, w * 0.92, 44, 10)
    fill_stroke(ctx, P.UI_TEXT_WARN, P.INK, 3)
    text(ctx, "卖完了", 0, 10, 26, P.WHITE)
    ctx.restore()
    return surface


def clear(w, h):
    """A see-through picture: the touch area of a button drawn by its children."""
    surface, _ = canvas(w, h)
    return surface


def shadow(w=120, h=30):
    surface, ctx = canvas(w, h)
    ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    set_colour(ctx, P.INK, 0.18)
    ctx.fill()
    return surface


def sunburst(size=520):
    surface, ctx = canvas(size, size)
    c = size / 2
    for k in range(16):
        a = k * math.pi / 8
        ctx.move_to(c, c)
        ctx.arc(c, c, c - 4, a, a + math.pi / 16)
        ctx.close_path()
        set_colour(ctx, P.SUNNY, 0.35)
        ctx.fill()
    for r, a in ((c * 0.55, 0.35), (c * 0.35, 0.5)):
        circle(ctx, c, c, r)
        set_colour(ctx, P.WHITE, a)
        ctx.fill()
    return surface


def dim_layer(size=8):
    surface, ctx = canvas(size, size)
    ctx.rectangle(0, 0, size, size)
    fill_stroke(ctx, P.WHITE, None)
    return surface


# --- the shop and the placing screens ---------------------------------------------------

def shop_back(w=640, h=1136):
    """The shop's wall behind its list: cream boards with a faint shell print."""
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    fill_stroke(ctx, P.CREAM, None)
    for i, x in enumerate(range(0, w, 80)):
        ctx.rectangle(x, 0, 40, h)
        set_colour(ctx, P.CREAM_DARK, 0.35)
        ctx.fill()
    for row, y in enumerate(range(60, h, 140)):
        for x in range(40 + (row % 2) * 80, w, 160):
            shell(ctx, x, y, 10, P.CREAM_DARK, P.CREAM_DARK)
    return surface


def _tab(label, selected, pressed=False):
    """A tab under the shop's header; the one shown is orange and raised."""
    w, h = 300, 84
    surface, ctx = canvas(w, h)
    sink = 4 if pressed else 0
    face = P.UI_BUTTON if selected else P.UI_PANEL
    rounded_rect(ctx, 4, 4 + sink, w - 8, h + 30, 26)
    fill_stroke(ctx, P.darker(face, 0.12) if pressed else face, P.INK, 3.5)
    colour = P.WHITE if selected else P.UI_TEXT
    outline = P.UI_BUTTON_DARK if selected else None
    text(ctx, label, w / 2, 56 + sink, 32, colour, outline=outline, outline_w=5 if selected else 0)
    return surface


TABS = {"tab_toy": "道具", "tab_branch": "扩建"}


def item_card(w, h, gold, band=True):
    """An item's card in the shop's list: white with a wooden edge, and the price band below
    in the colour of the shell that pays (pink shells or gold ones)."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 8, w - 8, h - 12, 22)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, 3.5)
    rounded_rect(ctx, 4, 4, w - 8, h - 12, 22)
    fill_stroke(ctx, P.WHITE, P.INK, 3.5)
    if band:
        colour = P.lighter(P.SHELL_GOLD, 0.45) if gold else P.SHELL_NORMAL
        line = P.SHELL_GOLD_LINE if gold else P.SHELL_NORMAL_LINE
        rounded_rect(ctx, 14, h - 60, w - 28, 42, 21)
        fill_stroke(ctx, colour, line, 2.5)
        if gold:
            shell(ctx, 40, h - 39, 15, P.SHELL_GOLD, P.SHELL_GOLD_LINE)
        else:
            shell(ctx, 40, h - 39, 15, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    return surface


def badge(label, colour, w=120, h=48):
    """A round-ended badge over a card: owned, placed."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)
    fill_stroke(ctx, colour, P.INK, 3)
    text(ctx, label, w / 2, h / 2 + 9, 24, P.WHITE, outline=P.darker(colour, 0.25), outline_w=4)
    return surface


def offer_icon(icon, colour, size=104):
    """An app's icon on the offer wall: a rounded tile of its colour with its sign in the middle."""
    surface, ctx = canvas(size, size)
    rounded_rect(ctx, 4, 4, size - 8, size - 8, size * 0.24)
    fill_stroke(ctx, colour, P.INK, 3.5)
    rounded_rect(ctx, 14, 10, size - 28, size * 0.26, size * 0.12)
    set_colour(ctx, P.WHITE, 0.3)
    ctx.fill()
    icon(ctx, size / 2, size / 2 + 2, size * 0.26)
    return surface


def _icon_wave(ctx, x, y, r):
    for k in range(2):
        dy = (k - 0.5) * r * 0.8
        ctx.move_to(x - r * 1.1, y + dy)
        ctx.curve_to(x - r * 0.6, y + dy - r * 0.5, x - r * 0.2, y + dy + r * 0.5, x + r * 0.2, y + dy)
        ctx.curve_to(x + r * 0.6, y + dy - r * 0.5, x + r * 0.9, y + dy + r * 0.3, x + r * 1.1, y + dy)
    set_colour(ctx, P.WHITE)
    ctx.set_line_width(r * 0.32)
    ctx.stroke()


# The offer wall's apps (the scene source names the same ids): their sign and tile colour.
OFFER_ICONS = {
    "shell_diary": (_icon_shell, P.PINK),
    "sea_breeze_album": (_icon_photo, P.SKY_BLUE),
    "terrace_shop": (_icon_bag, P.ORANGE),
    "wave_puzzle": (_icon_wave, P.TEAL),
}


def section_ribbon(w=460, h=70, colour=P.TEAL):
    return ribbon(w, h, colour)


def divider(w=420, h=10):
    surface, ctx = canvas(w, h)
    set_colour(ctx, P.CREAM_DARK)
    ctx.set_line_width(4)
    for x in range(6, w - 6, 22):
        ctx.move_to(x, h / 2)
        ctx.line_to(x + 11, h / 2)
    ctx.stroke()
    return surface


def camera_header_back(w=960, h=190):
    """The placing screen's bar across the top, drawn 960 wide like the terrace picture."""
    surface, ctx = canvas(w, h)
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w, h - 34)
    n = 20
    for i in range(n, 0, -1):
        x0 = i * w / n
        ctx.curve_to(x0 - 10, h - 2, x0 - w / n + 10, h - 2, x0 - w / n, h - 34)
    ctx.close_path()
    fill_stroke(ctx, P.SEA_NEAR, P.INK, 5)
    rounded_rect(ctx, -10, -10, w + 20, h - 56, 24)
    fill_stroke(ctx, P.lighter(P.SEA_NEAR, 0.25), None)
    return surface


def place_marker(kind, size=170):
    """A place the toy may go: a ring on the floor with a plus; the big-toy ring is wider and
    coral; a closed place is a grey ring with a cross."""
    w, h = (int(size * 1.45), size) if kind == "big" else (size, size)
    surface, ctx = canvas(w, h)
    ring = {"normal": P.MINT, "big": P.CORAL, "off": P.GREY}[kind]
    ellipse(ctx, w / 2, h / 2, w / 2 - 8, h / 2 - 8)
    fill_stroke(ctx, P.WHITE, P.INK, 4, alpha=0.55)
    ellipse(ctx, w / 2, h / 2, w / 2 - 8, h / 2 - 8)
    fill_stroke(ctx, None, ring, 14)
    ellipse(ctx, w / 2, h / 2, w / 2 - 24, h / 2 - 24)
    fill_stroke(ctx, None, P.INK_SOFT, 2.5)
    ctx.set_line_width(16)
    set_colour(ctx, ring if kind != "off" else P.STONE_DARK)
    r = h * 0.2
    if kind == "off":
        ctx.move_to(w / 2 - r, h / 2 - r)
        ctx.line_to(w / 2 + r, h / 2 + r)
        ctx.move_to(w / 2 + r, h / 2 - r)
        ctx.line_to(w / 2 - r, h / 2 + r)
    else:
        ctx.move_to(w / 2 - r, h / 2)
        ctx.line_to(w / 2 + r, h / 2)
        ctx.move_to(w / 2, h / 2 - r)
        ctx.line_to(w / 2, h / 2 + r)
    ctx.stroke()
    return surface


# Every picture of the UI kit: file name (in res/UI/) -> function making its surface.
PICTURES = {}
for _name, (_w, _h, _label, _c, _d, _icon) in BUTTONS.items():
    PICTURES[_name + ".png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d, i=_icon: _button(w, h, l, c, d, i))
    PICTURES[_name + "_pressed.png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d, i=_icon: _button(w, h, l, c, d, i, True))
    PICTURES[_name + "_disabled.png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d, i=_icon: _dimmed(_button(w, h, l, c, d, i)))
for _name, (_label, _icon) in NAV.items():
    PICTURES[_name + ".png"] = (lambda l=_label, i=_icon: _nav_button(l, i))
    PICTURES[_name + "_pressed.png"] = (lambda l=_label, i=_icon: _nav_button(l, i, True))
    PICTURES[_name + "_disabled.png"] = (lambda l=_label, i=_icon: _dimmed(_nav_button(l, i)))

PANELS = {
    # name: (width, height) in design units
    "panel_common": (560, 420),
    "panel_food_001": (560, 560),
    "panel_food_002": (600, 620),
    "panel_character": (600, 800),
    "panel_treasure": (600, 780),
    "panel_shellget": (600, 920),
    "panel_item": (560, 600),
    "panel_picture": (600, 820),
    "panel_tutorial": (560, 260),
    "panel_share": (800, 940),
    "panel_loading": (480, 150),
}
for _name, (_w, _h) in PANELS.items():
    PICTURES[_name + ".png"] = (lambda w=_w, h=_h: panel(w, h))

PICTURES.update({
    "ribbon_title.png": lambda: ribbon(380, 80),
    "ribbon_title_gold.png": lambda: ribbon(380, 80, P.SUNNY),
    "bar_back.png": lambda: bar(360, 40, None, back=True),
    "bar_love.png": lambda: bar(360, 40, P.UI_HEART),
    "bar_food.png": lambda: bar(360, 40, P.ORANGE),
    "bar_frame.png": lambda: bar_frame(360, 40),
    "bar_small_back.png": lambda: bar(150, 24, None, back=True),
    "bar_small_food.png": lambda: bar(150, 24, P.ORANGE),
    "heart_001.png": lambda: heart_icon(1),
    "heart_002.png": lambda: heart_icon(2),
    "heart_003.png": lambda: heart_icon(3),
    "love_heart.png": lambda: heart_icon(2, 56),
    "shell_normal.png": lambda: shell_icon(False),
    "shell_gold.png": lambda: shell_icon(True),
    "counter_normal.png": lambda: counter(230, 64, False),
    "counter_gold.png": lambda: counter(230, 64, True),
    "header_back.png": lambda: header_back(640, 150),
    "nav_back.png": lambda: nav_back(640, 150),
    "banner_back.png": lambda: banner_back(640, 100),
    "balloon_0.png": lambda: balloon(0),
    "balloon_1.png": lambda: balloon(1),
    "tv_icon.png": lambda: tv_icon(),
    "mov_play.png": lambda: mov_play(),
    "mov_count.png": lambda: mov_count(),
    "mov_pop.png": lambda: speech(150, 64, "免费贝壳!"),
    "mov_pop_count.png": lambda: speech(150, 64, unit="分钟"),
    "speech_big.png": lambda: speech(520, 220),
    "arrow.png": lambda: arrow(),
    "check_off.png": lambda: checkbox(False),
    "check_on.png": lambda: checkbox(True),
    "logo.png": lambda: logo(480, 120),
    "loading_wave.png": lambda: loading_wave(),
    "loading_back.png": lambda: loading_back(),
    "loading_0.png": lambda: loading_creature("idle"),
    "loading_1.png": lambda: loading_creature("happy"),
    "photo_frame.png": lambda: photo_frame(560, 400),
    "text_field.png": lambda: text_field(640, 220),
    "frame_row.png": lambda: frame_box(270, 190),
    "frame_chara.png": lambda: frame_box(300, 300, P.lighter(P.SKY_LOW, 0.2), P.CREAM_DARK, 150),
    "frame_item.png": lambda: frame_box(200, 200, P.WHITE, P.CREAM_DARK, 30),
    "frame_text.png": lambda: frame_box(440, 150, P.CREAM, P.CREAM_DARK, 18),
    "scroll_back.png": lambda: frame_box(560, 640, P.CREAM, P.CREAM_DARK, 20),
    "sold_out.png": lambda: sold_out(),
    "white.png": lambda: dim_layer(),
    "balloon_hit.png": lambda: clear(110, 143),
    "balloon_hit_pressed.png": lambda: clear(110, 143),
    "balloon_hit_disabled.png": lambda: clear(110, 143),
    "shadow.png": lambda: shadow(),
    "sunburst.png": lambda: sunburst(),
    "shop_back.png": lambda: shop_back(),
    "item_frame_normal.png": lambda: item_card(196, 236, False),
    "item_frame_gold.png": lambda: item_card(196, 236, True),
    "item_wide_normal.png": lambda: item_card(296, 226, False),
    "item_wide_gold.png": lambda: item_card(296, 226, True),
    "put_frame.png": lambda: item_card(196, 236, False, band=False),
    "mark_owned.png": lambda: badge("已拥有", P.UI_BUTTON_OK),
    "mark_placed.png": lambda: badge("已摆放", P.SKY_BLUE),
    "section_ribbon.png": lambda: section_ribbon(),
    "expansion_frame.png": lambda: panel(640, 780),
    "expansion_line.png": lambda: divider(),
    "camera_header_back.png": lambda: camera_header_back(),
    "point_normal.png": lambda: place_marker("normal"),
    "point_big.png": lambda: place_marker("big"),
    "point_off.png": lambda: place_marker("off"),
    "mark_ad.png": lambda: badge("广告", P.GREY, 86, 40),
    "offer_row.png": lambda: frame_box(580, 150, P.WHITE, P.CREAM_DARK, 28),
    "frame_poster.png": lambda: frame_box(524, 320, P.WHITE, P.CREAM_DARK, 18),
    "video_track.png": lambda: bar(560, 24, None, back=True),
    "video_progress.png": lambda: bar(560, 24, P.CORAL),
})
for _name, (_icon, _colour) in OFFER_ICONS.items():
    PICTURES["offer_icon_%s.png" % _name] = (lambda i=_icon, c=_colour: offer_icon(i, c))
for _name, _label in TABS.items():
    PICTURES[_name + ".png"] = (lambda l=_label: _tab(l, False))
    PICTURES[_name + "_pressed.png"] = (lambda l=_label: _tab(l, False, True))
    PICTURES[_name + "_disabled.png"] = (lambda l=_label: _tab(l, True))


# --- the tutorials' pictures ------------------------------------------------------------

def hand(w=110, h=140):
    """A white cartoon glove pointing up with its index finger; the fingertip is the top middle."""
    surface, ctx = canvas(w, h)
    # the shadow the hand casts on what it points at
    ellipse(ctx, w * 0.5, h * 0.95, w * 0.3, h * 0.035)
    set_colour(ctx, P.INK, 0.18)
    ctx.fill()
    # palm with three folded fingers
    rounded_rect(ctx, w * 0.16, h * 0.38, w * 0.66, h * 0.42, w * 0.22)
    fill_stroke(ctx, P.WHITE, P.INK, 4)
    for i in range(3):
        x = w * (0.5 + 0.14 * i)
        ctx.move_to(x, h * 0.42)
        ctx.line_to(x, h * 0.56)
    set_colour(ctx, P.INK_SOFT)
    ctx.set_line_width(3)
    ctx.stroke()
    # the thumb tucked over the palm
    ellipse(ctx, w * 0.24, h * 0.56, w * 0.13, h * 0.09)
    fill_stroke(ctx, P.WHITE, P.INK, 4)
    # the pointing finger
    rounded_rect(ctx, w * 0.3, 5, w * 0.2, h * 0.5, w * 0.1)
    fill_stroke(ctx, P.WHITE, P.INK, 4)
    rounded_rect(ctx, w * 0.34, 12, w * 0.05, h * 0.18, 3)
    set_colour(ctx, P.SKY_LOW)
    ctx.fill()
    # a coral cuff
    rounded_rect(ctx, w * 0.2, h * 0.76, w * 0.6, h * 0.14, 9)
    fill_stroke(ctx, P.CORAL, P.INK, 4)
    return surface


def link(w, h, label, pressed=False):
    """A text link: sea-blue words underlined, a little darker while pressed."""
    surface, ctx = canvas(w, h)
    colour = P.darker(P.SEA_DEEP, 0.2) if pressed else P.SEA_DEEP
    text(ctx, label, w / 2, h * 0.62, h * 0.5, colour)
    ctx.move_to(w * 0.08, h * 0.8)
    ctx.line_to(w * 0.92, h * 0.8)
    set_colour(ctx, colour)
    ctx.set_line_width(2.5)
    ctx.stroke()
    return surface


PICTURES.update({
    "hand.png": lambda: hand(),
    "guide_wow.png": lambda: loading_creature("wow"),
    "btn_privacy.png": lambda: link(260, 52, "《隐私政策》"),
    "btn_privacy_pressed.png": lambda: link(260, 52, "《隐私政策》", True),
    "btn_privacy_disabled.png": lambda: _dimmed(link(260, 52, "《隐私政策》")),
})

# The catalogue's, settings' and credits' pictures live with their drawings.
from . import catalogue_art  # noqa: E402  (it draws with the kit above)
PICTURES.update(catalogue_art.PICTURES)


# Pictures with soft gradients keep every colour (a palette would band them).
FULL_COLOUR = {"loading_back.png"}


def build(names, ui_dir):
    for name in names:
        made = PICTURES[name]()
        save_png(made, os.path.join(ui_dir, name), colours=0 if name in FULL_COLOUR else 256)
