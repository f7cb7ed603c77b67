"""The album screen: a scrapbook page of six taped photo cards with the page counter and its
arrows, the back button, the creature's name on a ribbon and the trash can; one page of cards
with its turn frames; the card itself, which is also the copy that follows the finger."""

from pipeline import palette as P
from pipeline.camera_art import SLOT_H, SLOT_W
from pipeline.scenefile import Scene, button, image, layout, nested, node, sprite, text

CARD_SCALE = 0.82                         # a card on the page
COLUMNS = (168, 472)
ROWS = (650, 395, 140)                     # card centres, in the page's space


def album_contents_csb():
    s = Scene("album_contents.csb", size=(SLOT_W, SLOT_H), anchor=(0.5, 0.5))
    r = s.root
    c = (SLOT_W / 2, SLOT_H / 2)
    r.add(sprite("album_contents_dummy_1", "img/transparent_image.png", c))
    r.add(sprite("album_frame_1", "UI/album_frame.png", c))
    r.add(sprite("best", "UI/album_best.png", c, visible=False))
    s.timeline.ends_at(0)
    return s


def album_list_csb():
    """Six cards and their captions. The timeline folds a page away toward its left edge and
    unfolds the next: next page out 130-145, in 80-110; previous out 180-195, in 30-60; at rest 0."""
    s = Scene("album_list.csb", size=(640, 790))
    r = s.root
    for n in range(1, 7):
        x, y = COLUMNS[(n - 1) % 2], ROWS[(n - 1) // 2]
        r.add(nested("contents_0%d" % n, "album_contents.csb", (x, y), scale=CARD_SCALE))
        r.add(text("label_%d" % n, "· 回忆 ·", (x, y - SLOT_H * CARD_SCALE / 2 - 16), 20, P.INK_SOFT))
    t = s.timeline
    folded, whole = (0.02, 1.0), (1.0, 1.0)
    t.keys("", "scale", [(0, whole), (30, folded), (45, folded), (60, whole), (80, folded), (95, folded),
                         (110, whole), (130, whole), (145, folded), (180, whole), (195, folded)])
    t.keys("", "opacity", [(0, 255), (30, 0), (45, 0), (60, 255), (80, 0), (95, 0), (110, 255),
                           (130, 255), (145, 0), (180, 255), (195, 0)])
    return s


def album_csb():
    s = Scene("album.csb")
    r = s.root
    r.add(layout("back", (0, 0), (640, 1136), colour=P.SKY_LOW))
    r.add(sprite("page", "UI/album_page.png", (320, 598)))
    r.add(sprite("name_back", "UI/ribbon_title.png", (320, 1068)))
    r.add(text("nameText", "", (320, 1072), 32, P.WHITE))
    r.add(button("button_back", "btn_back", (82, 1068)))
    r.add(image("button_trash", "res/img/gomi1.png", (566, 1062)))
    r.add(nested("album_list_0", "album_list.csb", (0, 190)))
    r.add(nested("album_list_1", "album_list.csb", (0, 190), visible=False))
    control = r.add(node("album_control", (0, 105), (640, 80)))
    control.add(text("text_page", "1/1", (320, 40), 34))
    control.add(button("button_prev", "btn_left", (190, 40)))
    control.add(button("button_next", "btn_right", (450, 40)))
    s.timeline.ends_at(0)
    return s


def scenes(env):
    return [album_contents_csb(), album_list_csb(), album_csb()]
