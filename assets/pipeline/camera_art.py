"""The camera's and the album's pictures: the viewfinder frame with its resize handle and close
button, the coral focus target, the shot buttons, the white photo frame of the result popups,
the share card of a framed shot, the scrapbook page with its taped frames, the gold best-shot
frame and the trash can, shut and open.

UI maps a file name in res/UI/ to its drawing, IMG one in res/img/; scene sources name these
files and build() draws every one of them.
"""

import math
import os

from . import palette as P
from .paint import (canvas, circle, ellipse, fill_stroke, heart, polygon, rounded_rect, save_png,
                    set_colour, shell, star, text)
from .ui import _button, _dimmed, _icon_camera, _icon_photo, panel

# Sizes the scene files and the code rely on (design units, terrace units for the frame).
FRAME_W, FRAME_H = 330, 264          # the viewfinder "frame_1"; a framed shot has its shape
PHOTO_FRAME_W, PHOTO_FRAME_H = 400, 370   # "frame_character_12": the photo in it is 0.9 x 400 wide
CARD_W, CARD_H = 480, 460            # "res/img/frame_character.png", the framed shot's share card
SLOT_W, SLOT_H = 316, 258            # an album card; its window holds a photo at 0.8 (288 x 230)
SAMPLE_W, SAMPLE_H = 340, 600        # behind the screen shot in its popup
WIDE_W, WIDE_H = 560, 300            # the whole-area shot in its popup (its frame is 40 taller)


# --- the viewfinder -------------------------------------------------------------------

def viewfinder(w=FRAME_W, h=FRAME_H):
    """White corner brackets and a thin rule around a clear window, a dot in the middle."""
    surface, ctx = canvas(w, h)
    m, arm, t = 8, 62, 9
    rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m, 18)
    fill_stroke(ctx, None, P.WHITE, 3, alpha=0.8)
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = m if sx == 0 else w - m
        y = m if sy == 0 else h - m
        dx = 1 if sx == 0 else -1
        dy = 1 if sy == 0 else -1
        ctx.move_to(x, y + dy * arm)
        ctx.line_to(x, y + dy * 14)
        ctx.curve_to(x, y, x, y, x + dx * 14, y)
        ctx.line_to(x + dx * arm, y)
        set_colour(ctx, P.INK, 0.55)
        ctx.set_line_width(t + 5)
        ctx.stroke_preserve()
        set_colour(ctx, P.WHITE)
        ctx.set_line_width(t)
        ctx.stroke()
    for dx, dy in ((-16, 0), (16, 0), (0, -16), (0, 16)):
        ctx.move_to(w / 2, h / 2)
        ctx.line_to(w / 2 + dx, h / 2 + dy)
    set_colour(ctx, P.WHITE, 0.9)
    ctx.set_line_width(4)
    ctx.stroke()
    return surface


def _disc(size, face, base):
    """A round button: its face on a darker base, like the pill buttons of the UI kit."""
    surface, ctx = canvas(size, size)
    c = size / 2
    circle(ctx, c, c + 2, c - 5)
    fill_stroke(ctx, base, P.INK, 3.5)
    circle(ctx, c, c - 1, c - 6)
    fill_stroke(ctx, face, P.INK, 3.5)
    return surface, ctx, c


def resize_handle(size=72):
    """The handle at the frame's lower right corner: a sunny disc with two arrows."""
    surface, ctx, c = _disc(size, P.SUNNY, P.UI_BUTTON_DARK)
    r = c * 0.45
    for s in (-1, 1):
        tip = (c + s * r, c - 1 + s * r)
        polygon(ctx, [tip, (tip[0] - s * r * 0.75, tip[1]), (tip[0], tip[1] - s * r * 0.75)])
        fill_stroke(ctx, P.WHITE, None)
    ctx.move_to(c - r * 0.55, c - 1 - r * 0.55)
    ctx.line_to(c + r * 0.55, c - 1 + r * 0.55)
    set_colour(ctx, P.WHITE)
    ctx.set_line_width(5)
    ctx.stroke()
    return surface


def close_disc(size=64):
    """The frame's close button at its upper left corner: a coral disc with a cross."""
    surface, ctx, c = _disc(size, P.CORAL, P.darker(P.CORAL, 0.25))
    r = c * 0.32
    for s in (-1, 1):
        ctx.move_to(c - r, c - 1 - s * r)
        ctx.line_to(c + r, c - 1 + s * r)
    set_colour(ctx, P.WHITE)
    ctx.set_line_width(6)
    ctx.stroke()
    return surface


def target(size=130):
    """The focus target on a creature: a coral ring with four ticks and a soft halo."""
    surface, ctx = canvas(size, size)
    c = size / 2
    circle(ctx, c, c, c - 6)
    set_colour(ctx, P.WHITE, 0.35)
    ctx.fill()
    circle(ctx, c, c, c * 0.62)
    fill_stroke(ctx, None, P.INK, 12, alpha=0.45)
    circle(ctx, c, c, c * 0.62)
    fill_stroke(ctx, None, P.CORAL, 8)
    for k in range(4):
        a = k * math.pi / 2
        x0, y0 = c + math.cos(a) * c * 0.72, c + math.sin(a) * c * 0.72
        x1, y1 = c + math.cos(a) * (c - 8), c + math.sin(a) * (c - 8)
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        set_colour(ctx, P.INK, 0.45)
        ctx.set_line_width(11)
        ctx.stroke_preserve()
        set_colour(ctx, P.CORAL)
        ctx.set_line_width(7)
        ctx.stroke()
    circle(ctx, c, c, 6)
    fill_stroke(ctx, P.CORAL, P.INK, 2.5)
    return surface


def camera_bar(w=960, h=150):
    """The strip at the top of the camera screen that holds the back and shot buttons."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, -40, -40, w + 80, h + 36, 44)
    fill_stroke(ctx, P.SEA_NEAR, P.INK, 5, alpha=0.85)
    for k in range(12):
        x = k * w / 12
        ctx.move_to(x + 10, h - 6)
        ctx.curve_to(x + 30, h + 6, x + 50, h + 6, x + 70, h - 6)
    set_colour(ctx, P.FOAM, 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    return surface


# --- buttons (normal, pressed, dimmed) -------------------------------------------------

def _icon_wide(ctx, x, y, r):
    rounded_rect(ctx, x - r * 1.5, y - r * 0.6, r * 3.0, r * 1.2, r * 0.25)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    polygon(ctx, [(x - r * 1.3, y + r * 0.45), (x - r * 0.6, y - r * 0.2), (x, y + r * 0.2),
                  (x + r * 0.7, y - r * 0.3), (x + r * 1.3, y + r * 0.45)])
    fill_stroke(ctx, P.SEA_FAR, None)


def _icon_down(ctx, x, y, r):
    polygon(ctx, [(x - r * 0.8, y - r * 0.1), (x + r * 0.8, y - r * 0.1), (x, y + r * 0.85)])
    fill_stroke(ctx, P.WHITE, None)
    ctx.rectangle(x - r * 0.3, y - r * 0.9, r * 0.6, r * 0.85)
    fill_stroke(ctx, P.WHITE, None)


BUTTONS = {
    "btn_camera_back": (150, 84, "返回", P.UI_BUTTON_CANCEL, P.UI_BUTTON_CANCEL_DARK, None),
    "btn_shot_screen": (190, 84, "截屏", P.UI_BUTTON, P.UI_BUTTON_DARK, _icon_camera),
    "btn_shot_wide": (190, 84, "全景", P.MINT, P.TEAL, _icon_wide),
    "btn_save_photo": (200, 76, "保存", P.UI_BUTTON_OK, P.UI_BUTTON_OK_DARK, _icon_down),
    "btn_album_save": (240, 76, "存入相册", P.PINK, P.ROSE, _icon_photo),
}


# --- the result popups and the share card ---------------------------------------------

def photo_mat(w, h, top=16):
    """A white photo frame with a soft shadow, a clear window 0.9 of its width across at the
    given top border (the picture lies under it), and a wider border below for the caption."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 6, 10, w - 12, h - 12, 10)
    set_colour(ctx, P.INK, 0.18)
    ctx.fill()
    iw = w * 0.9
    ih = iw * FRAME_H / FRAME_W if top == 16 else h - top - 60
    ctx.set_fill_rule(1)
    rounded_rect(ctx, 4, 4, w - 8, h - 12, 10)
    ctx.rectangle((w - iw) / 2, top, iw, ih)
    fill_stroke(ctx, P.WHITE, P.INK, 3)
    ctx.set_fill_rule(0)
    ctx.rectangle((w - iw) / 2, top, iw, ih)
    set_colour(ctx, P.CREAM_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    heart(ctx, w / 2, h - 34, 11)
    fill_stroke(ctx, P.PINK, P.INK, 2.5)
    return surface


def share_card(w=CARD_W, h=CARD_H):
    """The card a framed shot is shared on: the photo goes in its white window from the top."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 26)
    fill_stroke(ctx, P.SKY_LOW, P.INK, 4)
    rounded_rect(ctx, w * 0.05 - 6, 24, w * 0.9 + 12, w * 0.9 * FRAME_H / FRAME_W + 12, 8)
    fill_stroke(ctx, P.WHITE, P.CREAM_DARK, 3)
    # the game's name under the photo, between two shells
    y = h - 42
    text(ctx, "祖鲁瓦的海边露台", w / 2, y, 28, P.UI_TEXT)
    shell(ctx, 44, y - 10, 14, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    shell(ctx, w - 44, y - 10, 14, P.SHELL_GOLD, P.SHELL_GOLD_LINE)
    for k in range(9):
        x = 70 + k * (w - 140) / 8
        circle(ctx, x, h - 14, 3)
        set_colour(ctx, P.CORAL, 0.7)
        ctx.fill()
    return surface


# --- the album ------------------------------------------------------------------------

def album_page(w=600, h=820):
    """A scrapbook page: cream paper with a soft grid, punched on the left with two rings."""
    surface, ctx = canvas(w, h)
    rounded_rect(ctx, 8, 14, w - 12, h - 18, 28)
    fill_stroke(ctx, P.WOOD_DARK, P.INK, 4)
    rounded_rect(ctx, 4, 6, w - 12, h - 18, 28)
    fill_stroke(ctx, P.CREAM, P.INK, 4)
    set_colour(ctx, P.CREAM_DARK, 0.8)
    ctx.set_line_width(1.5)
    for x in range(40, w - 20, 34):
        ctx.move_to(x, 30)
        ctx.line_to(x, h - 36)
    for y in range(40, h - 30, 34):
        ctx.move_to(24, y)
        ctx.line_to(w - 24, y)
    ctx.stroke()
    for y in (h * 0.3, h * 0.7):
        ellipse(ctx, 20, y, 9, 9)
        fill_stroke(ctx, P.WOOD_SHADE, P.INK, 2)
        ctx.move_to(4, y - 16)
        ctx.curve_to(-10, y - 8, -10, y + 8, 4, y + 16)
        set_colour(ctx, P.STONE_DARK)
        ctx.set_line_width(6)
        ctx.stroke()
    # doodles in the margins: a shell, a heart, a star
    shell(ctx, w - 46, 46, 16, P.SHELL_NORMAL, P.SHELL_NORMAL_LINE)
    heart(ctx, 52, h - 58, 12)
    fill_stroke(ctx, P.PINK, P.INK, 2.5)
    star(ctx, w - 50, h - 60, 14, 6)
    fill_stroke(ctx, P.SUNNY, P.INK, 2.5)
    return surface


def _tape(ctx, x, y, angle, colour):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.rectangle(-34, -11, 68, 22)
    set_colour(ctx, colour, 0.75)
    ctx.fill_preserve()
    set_colour(ctx, P.INK, 0.35)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.restore()


def _window_frame(ctx, w, h, border, fill, line):
    """A frame of the given border around a clear window (even-odd fill)."""
    ctx.set_fill_rule(1)   # even-odd: the window stays clear
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 8)
    ctx.rectangle(border, border, w - 2 * border, h - 2 * border)
    fill_stroke(ctx, fill, line, 3)
    ctx.set_fill_rule(0)


def album_frame(w=SLOT_W, h=SLOT_H):
    """A plain white frame taped onto the page at two corners."""
    surface, ctx = canvas(w, h)
    _window_frame(ctx, w, h, 14, P.WHITE, P.INK)
    _tape(ctx, 34, 16, -0.6, P.MINT)
    _tape(ctx, w - 34, 16, 0.6, P.PINK)
    return surface


def best_frame(w=SLOT_W, h=SLOT_H):
    """The best shot: a gold frame with a star ribbon."""
    surface, ctx = canvas(w, h)
    _window_frame(ctx, w, h, 16, P.SUNNY, P.SHELL_GOLD_LINE)
    ctx.rectangle(9, 9, w - 18, h - 18)
    set_colour(ctx, P.WHITE, 0.7)
    ctx.set_line_width(2)
    ctx.stroke()
    rounded_rect(ctx, w / 2 - 62, h - 40, 124, 36, 12)
    fill_stroke(ctx, P.CORAL, P.INK, 3)
    text(ctx, "最佳", w / 2 + 10, h - 13, 22, P.WHITE)
    star(ctx, w / 2 - 34, h - 22, 12, 5)
    fill_stroke(ctx, P.SUNNY, P.INK, 2)
    for x, y in ((22, 22), (w - 22, 22)):
        star(ctx, x, y, 13, 5.5)
        fill_stroke(ctx, P.WHITE, P.SHELL_GOLD_LINE, 2)
    return surface


def trash_can(open_, w=120, h=130):
    """The trash can, lid shut, or lifted and tilted while a photo is dragged."""
    surface, ctx = canvas(w, h)
    ellipse(ctx, w / 2, h - 8, w * 0.36, 6)
    set_colour(ctx, P.INK, 0.18)
    ctx.fill()
    body = [(w * 0.2, h * 0.4), (w * 0.8, h * 0.4), (w * 0.72, h - 10), (w * 0.28, h - 10)]
    polygon(ctx, body)
    fill_stroke(ctx, P.MINT if not open_ else P.lighter(P.MINT, 0.2), P.INK, 3.5)
    for k in (-1, 0, 1):
        ctx.move_to(w / 2 + k * w * 0.14, h * 0.48)
        ctx.line_to(w / 2 + k * w * 0.12, h - 20)
    set_colour(ctx, P.TEAL)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.save()
    if open_:
        ctx.translate(w * 0.18, h * 0.36)
        ctx.rotate(-0.55)
        ctx.translate(-w * 0.18, -h * 0.36 - 12)
    rounded_rect(ctx, w * 0.14, h * 0.28, w * 0.72, h * 0.12, 6)
    fill_stroke(ctx, P.TEAL, P.INK, 3.5)
    rounded_rect(ctx, w * 0.42, h * 0.2, w * 0.16, h * 0.1, 4)
    fill_stroke(ctx, P.TEAL, P.INK, 3)
    ctx.restore()
    if open_:
        for dx, dy in ((-0.25, 0.12), (0.0, 0.05), (0.25, 0.12)):
            star(ctx, w / 2 + dx * w, h * dy + 10, 6, 2.5, 4)
            fill_stroke(ctx, P.SUNNY, None)
    return surface


UI = {
    "camera_frame.png": lambda: viewfinder(),
    "camera_change.png": lambda: resize_handle(),
    "camera_change_pressed.png": lambda: resize_handle(),
    "camera_change_disabled.png": lambda: _dimmed(resize_handle()),
    "camera_cancel.png": lambda: close_disc(),
    "camera_cancel_pressed.png": lambda: close_disc(),
    "camera_cancel_disabled.png": lambda: _dimmed(close_disc()),
    "camera_target.png": lambda: target(),
    "camera_bar.png": lambda: camera_bar(),
    "photo_mat.png": lambda: photo_mat(PHOTO_FRAME_W, PHOTO_FRAME_H),
    "photo_mat_tall.png": lambda: photo_mat(SAMPLE_W, SAMPLE_H, 20),
    "photo_mat_wide.png": lambda: photo_mat(WIDE_W, WIDE_H + 40, 20),
    "panel_camera.png": lambda: panel(600, 720),
    "panel_camera_tall.png": lambda: panel(560, 860),
    "album_page.png": lambda: album_page(),
    "album_frame.png": lambda: album_frame(),
    "album_best.png": lambda: best_frame(),
}
for _name, (_w, _h, _label, _c, _d, _icon) in BUTTONS.items():
    UI[_name + ".png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d, i=_icon: _button(w, h, l, c, d, i))
    UI[_name + "_pressed.png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d, i=_icon: _button(w, h, l, c, d, i, True))
    UI[_name + "_disabled.png"] = (lambda w=_w, h=_h, l=_label, c=_c, d=_d, i=_icon: _dimmed(_button(w, h, l, c, d, i)))

IMG = {
    "frame_character.png": lambda: share_card(),
    "gomi0.png": lambda: trash_can(True),
    "gomi1.png": lambda: trash_can(False),
}


def outputs():
    return ["UI/" + n for n in sorted(UI)] + ["img/" + n for n in sorted(IMG)]


def build(res):
    for name, make in UI.items():
        save_png(make(), os.path.join(res, "UI", name))
    for name, make in IMG.items():
        save_png(make(), os.path.join(res, "img", name))
