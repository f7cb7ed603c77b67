"""The catalogue (the picture book of creatures and treasures), the settings and the credits.

picture.csb: the book's header "picture_top" (the awning "picture_header" with the back button
"Button_1" and the offer wall's "wall", and the two tabs), the completion strip "Image_2" with
"BitmapFontLabel_1", and the list "scroll" that the game fills with rows of
picture_character_frame.csb (two creatures) or picture_treasure_frame.csb (four treasures).
In a row the cell frames are the row's first children, column 0 first: the game renames them
"useFrame" and finds cells by counting them."""

import json
import os

from pipeline import palette as P
from pipeline.scenefile import N, Scene, _r, button, image, label, node, scroll, sprite, text

W, H = 640, 1136
TOP_H = 210          # "picture_top": the awning (150) over the tabs
STRIP_H = 80         # "Image_2"
BANNER_H = 100       # banner_back.csb covers the bottom of the screen
ROW_H = 300          # one row of two creatures
TREASURE_ROW_H = 176  # one row of four treasures

CREDITS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "credits.json")


def _awning(parent, title):
    """The sea-blue awning of the screens, with its title."""
    parent.add(sprite("header_back", "UI/header_back.png", (W / 2, 75)))
    parent.add(text("title", title, (W / 2, 100), 36, P.WHITE))


def _screen(file, title):
    """A screen of the settings: the book's paper, the awning with its title and "Button_back"."""
    s = Scene(file)
    r = s.root
    r.add(sprite("back", "UI/picture_back.png", (W / 2, H / 2)))
    header = r.add(node("header", (0, H - 150), (W, 150)))
    _awning(header, title)
    r.add(button("Button_back", "btn_back", (84, H - 50)))
    s.timeline.ends_at(0)
    return s, r


def picture_csb():
    s = Scene("picture.csb")
    r = s.root
    r.add(sprite("back", "UI/picture_back.png", (W / 2, H / 2)))
    list_top = H - TOP_H - STRIP_H
    r.add(scroll("scroll", (0, BANNER_H), (W, list_top - BANNER_H)))
    r.add(image("Image_2", "UI/picture_progress.png", (W / 2, list_top + STRIP_H / 2)))
    r.add(text("progress_caption", "收集率", (W / 2 - 50, list_top + STRIP_H / 2 + 4), 26))
    r.add(label("BitmapFontLabel_1", "0%", (W / 2 + 60, list_top + STRIP_H / 2 + 4)))
    top = r.add(node("picture_top", (0, H - TOP_H), (W, TOP_H)))
    header = top.add(node("picture_header", (0, TOP_H - 150), (W, 150)))
    _awning(header, "图鉴")
    header.add(button("Button_1", "btn_back", (84, 100)))
    header.add(button("wall", "btn_wall_small", (W - 84, 100)))
    top.add(button("tab_toy", "picture_tab_creature", (168, 36)))
    top.add(button("tab_branch", "picture_tab_treasure", (W - 168, 36)))
    s.timeline.ends_at(0)
    return s


def picture_character_frame_csb():
    s = Scene("picture_character_frame.csb", size=(W, ROW_H))
    r = s.root
    columns = ((W / 4 + 5, "001", "1"), (W * 3 / 4 - 5, "002", "2"))
    for x, n, _ in columns:            # the frames first, column 0 first
        r.add(sprite("picture_frame_" + n, "UI/picture_cell.png", (x, ROW_H / 2)))
    for x, n, k in columns:
        r.add(sprite("chara_" + n, "img/transparent_image.png", (x, ROW_H / 2 + 34), scale=0.78))
        r.add(sprite("chara_lock_" + n, "UI/picture_lock.png", (x, ROW_H / 2 + 34), visible=False))
        r.add(text("name_text_" + n, "？？？", (x, 52), 26))
        r.add(sprite("new_" + k, "UI/picture_new.png", (x + 96, ROW_H - 40), visible=False))
    s.timeline.ends_at(0)
    return s


def picture_treasure_frame_csb():
    s = Scene("picture_treasure_frame.csb", size=(W, TREASURE_ROW_H))
    r = s.root
    xs = [W / 8 + W / 4 * c for c in range(4)]
    # column c: background, image
    cells = (("bg_3", "treasure_0"), ("bg_2", "treasure_3"), ("bg_1", "treasure_1"), ("bg_0", "treasure_2"))
    for x, (bg, _) in zip(xs, cells):   # the backgrounds first, column 0 first
        r.add(sprite(bg, "UI/picture_cell_treasure.png", (x, TREASURE_ROW_H / 2)))
    for x, (_, picture) in zip(xs, cells):
        r.add(image(picture, "UI/picture_treasure_unknown.png", (x, TREASURE_ROW_H / 2 + 4), size=(140, 140), scale=0.9))
    s.timeline.ends_at(0)
    return s


def setting_csb():
    s, r = _screen("setting.csb", "设置")
    r.add(sprite("panel", "UI/panel_setting.png", (W / 2, 760)))
    rows = (("背景音乐", "CheckBox_BGM", 870), ("音效", "CheckBox_SE", 760), ("通知", "CheckBox_PUSH", 650))
    for caption, box, y in rows:
        r.add(sprite("row_" + box[9:].lower(), "UI/setting_row.png", (W / 2, y)))
        r.add(text("caption_" + box[9:].lower(), caption, (190, y), 30, align="left", anchor=(0, 0.5)))
        r.add(_checkbox(box, (W / 2 + 150, y)))
    r.add(button("Button_rule", "btn_rule", (W / 2, 480)))
    r.add(button("Button_license", "btn_license", (W / 2, 380)))
    r.add(button("Button_credit", "btn_credit", (W / 2, 280)))
    r.add(button("Button_wall", "btn_wall", (W / 2, 180)))
    return s


def _checkbox(name, pos):
    """A switch of the settings, checked meaning on."""
    return N("CheckBox", name, background="UI/check_off.png", cross="UI/check_on.png", position=_r(pos),
             anchor=[0.5, 0.5], selected=True)


# The credits' frame (UI/panel_credit.png, 600 x 860 about the screen's middle) has a shell in
# each corner; the list keeps clear of them and of the frame's border.
CREDIT_LIST = ((72, 200), (496, 722))   # lower left corner, size
CREDIT_INDENT = 28                       # a package's line (and its wrapped lines) under its name
CREDIT_SIZE = 20
CREDIT_SECTIONS = [
    ("linked", "游戏运行时载入的程序库："),
    ("built-in", "编入游戏的程序库："),
    ("used", "游戏使用的字体与工具："),
]


def credit_paragraphs():
    """The credits, from assets/credits.json, as (indent, text) paragraphs top down; None is a
    gap. Each paragraph is its own label, so a paragraph that wraps keeps its indent."""
    with open(CREDITS, encoding="utf-8") as f:
        doc = json.load(f)
    out = [(0, line) for line in doc["studio"]] + [None]
    for own in doc["made here"]:
        out += [(0, "%s（%s）" % (own["name"], own["use"])), (CREDIT_INDENT, own["licence"])]
    out += [None, (0, "本游戏使用了以下软件与字体，谨此致谢：")]
    for ships, heading in CREDIT_SECTIONS:
        out += [None, (0, heading)]
        for c in doc["credits"]:
            if c["ships"] == ships:
                out += [(0, "%s（%s）" % (c["name"], c["use"])), (CREDIT_INDENT, "%s · %s" % (c["package"], c["licence"]))]
    return out


def credit_csb():
    s, r = _screen("credit.csb", "制作人员")
    r.add(sprite("panel", "UI/panel_credit.png", (W / 2, 556)))
    (x, y), (w, h) = CREDIT_LIST
    box = r.add(scroll("credit_list", (x, y), (w, h)))
    # "credit_text" holds the paragraphs in reading order; the credits screen stacks them top down
    # at their laid-out heights (the sizes here are a first estimate for the file on its own).
    paragraphs = credit_paragraphs()
    line_h = 30
    column = box.add(node("credit_text", (0, line_h * len(paragraphs)), (w, line_h * len(paragraphs)), anchor=(0, 1)))
    for i, p in enumerate(paragraphs):
        if p is None:
            column.add(node("gap_%d" % i, (0, 0), (w, 14), anchor=(0, 1)))
            continue
        indent, line = p
        column.add(text("line_%d" % i, line, (indent, 0), CREDIT_SIZE, align="left", area=(w - indent, 0),
                        anchor=(0, 1), valign="top"))
    return s


def scenes(env):
    return [picture_csb(), picture_character_frame_csb(), picture_treasure_frame_csb(), setting_csb(), credit_csb()]
