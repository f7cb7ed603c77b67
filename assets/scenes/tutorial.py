"""The first-run tutorials' files: the consent page, the six scenario pages with the guide
creature, the message bubble, the tap arrow, the stroking hand and the album's pointer."""

from pipeline import palette as P
from pipeline.scenefile import Scene, button, node, sprite, text

from pipeline.popup_layout import popup


def tutorial_consent():
    # opens over 0-15, closes over 30-45
    s, p, w, h = popup("tutorial_consent.csb", "panel_item", "欢迎来到海边露台", open=(0, 15))
    p.add(sprite("guide", "UI/loading_1.png", (w / 2, 420)))
    p.add(text("Text", "开始之前，请阅读我们的隐私政策。点击「同意并开始」即表示你已阅读并同意。",
               (w / 2, 268), 22, area=(460, 100)))
    p.add(button("button_Consent_link", "btn_privacy", (w / 2, 192)))
    p.add(button("button_Consent", "btn_agree", (w / 2, 84)))
    return s


GUIDE = (280, 440)


def tutorial_scenario():
    """0-15 opens; 30-161 the guide talks (pages 4 and 6, looped); 180-215 it hops for joy
    (page 5, looped); 233 it listens, still (pages 1 to 3); 250-268 closes."""
    s, p, w, h = popup("tutorial_scenario.csb", "panel_item", open=(0, 15), close=(250, 268))
    p.add(sprite("shadow", "UI/shadow.png", (GUIDE[0], GUIDE[1] - 86), scale=1.4))
    p.add(sprite("guide", "UI/loading_0.png", GUIDE))
    for side, x in (("left", 150), ("right", 410)):
        p.add(sprite("heart_" + side, "UI/love_heart.png", (x, 500), scale=0.6, visible=False))
    p.add(text("Text", "", (w / 2, 262), 24, area=(460, 130)))
    p.add(text("text_page", "1/6", (w / 2, 160), 24))
    p.add(button("button_prev", "btn_left", (80, 90)))
    p.add(button("button_next", "btn_right", (w - 80, 90)))

    t = s.timeline
    x, y = GUIDE
    # talking: mouth open and shut, a small bob on every word
    t.keys("Panel/guide", "picture", [(30 + 16 * i, "UI/loading_1.png" if i % 2 else "UI/loading_0.png")
                                      for i in range(8)] + [(161, "UI/loading_0.png")])
    t.bob("Panel/guide", 30, 161, GUIDE, 14, cycles=4)
    # joy: wide eyes, two hops, hearts either side
    t.keys("Panel/guide", "picture", [(180, "UI/guide_wow.png"), (215, "UI/guide_wow.png")])
    t.keys("Panel/guide", "position", [(180, (x, y)), (189, (x, y + 44)), (198, (x, y)), (206, (x, y + 30)), (215, (x, y))])
    for side in ("left", "right"):
        t.keys("Panel/heart_" + side, "visible", [(0, False), (180, True), (216, False)])
        t.keys("Panel/heart_" + side, "scale", [(180, 0.3), (192, 0.7), (204, 0.55), (215, 0.7)])
    t.keys("Panel/shadow", "scale", [(180, 1.4), (189, 1.0), (198, 1.4), (206, 1.1), (215, 1.4)])
    # listening, still
    t.keys("Panel/guide", "picture", [(233, "UI/loading_0.png")])
    t.keys("Panel/guide", "position", [(233, (x, y))])
    return s


def tutorial_popup_csb():
    """The message: "Panel" at the root's vertical middle, so that where the game puts the root
    is where the bubble shows. 0-15 opens, 30-115 breathes (looped), 130-145 closes, and the
    last message closes over 130-148."""
    s = Scene("tutorial_popup.csb")
    panel = s.root.add(node("Panel", (40, 568), (560, 260), anchor=(0, 0.5)))
    panel.add(sprite("bubble", "UI/speech_big.png", (300, 130)))
    panel.add(sprite("guide", "UI/loading_0.png", (40, 40), scale=0.55))
    panel.add(text("Text", "", (300, 150), 25, area=(470, 160)))
    t = s.timeline
    t.pop_in("Panel", 0, 15)
    t.keys("Panel", "scale", [(30, 1.0), (72, 1.025), (115, 1.0)])
    t.keys("Panel", "opacity", [(30, 255), (115, 255)])
    t.pop_out("Panel", 130, 145)
    t.keys("Panel", "opacity", [(148, 0)])
    t.keys("Panel/guide", "position", [(130, (40, 40)), (140, (40, 70)), (148, (40, 40))])
    return s


def tutorial_arrow_csb():
    s = Scene("tutorial_arrow.csb", size=(100, 100), anchor=(0.5, 0))
    s.root.add(sprite("arrow", "UI/arrow.png", (50, 60)))
    s.timeline.keys("arrow", "position", [(0, (50, 60)), (20, (50, 90)), (40, (50, 60))])
    return s


def tutorial_arrow_chara():
    """The hint to stroke: a hand brushing to and fro over the creature, hearts rising (0-60, looped)."""
    s = Scene("tutorial_arrow_chara.csb", size=(200, 200), anchor=(0.5, 0.5))
    r = s.root
    for name, x in (("heart_0", 60), ("heart_1", 140)):
        r.add(sprite(name, "UI/love_heart.png", (x, 120), scale=0.5, opacity=0))
    r.add(sprite("hand", "UI/hand.png", (60, 100), anchor=(0.45, 0.96), rotation=-20))
    t = s.timeline
    t.keys("hand", "position", [(0, (60, 100)), (15, (140, 100)), (30, (60, 100)), (45, (140, 100)), (60, (60, 100))])
    t.keys("hand", "rotation", [(0, -20), (15, 20), (30, -20), (45, 20), (60, -20)])
    for name, first in (("heart_0", 0), ("heart_1", 30)):
        x = 60 if name == "heart_0" else 140
        t.keys(name, "position", [(first, (x, 120)), (first + 28, (x, 190))])
        t.keys(name, "opacity", [(first, 0), (first + 6, 255), (first + 24, 255), (first + 28, 0)])
    t.ends_at(60)
    return s


# Where the album's first two cards and its trash can stand on the album's screen (album.csb,
# 640 wide like this file): the pointer is laid over that screen.
ALBUM_SLOT_1 = (168, 190 + 650)
ALBUM_SLOT_2 = (472, 190 + 650)
ALBUM_TRASH = (566, 1062)


def album_arrow():
    """The album tutorial's pointer over the album: 0-60 drags card 1 onto card 2, 70-145 drags
    card 1 to the trash, 155-220 taps card 1 twice (each looped by the game)."""
    s = Scene("album_arrow.csb")
    s.root.add(sprite("Image_32", "UI/hand.png", ALBUM_SLOT_1, anchor=(0.4, 0.96), opacity=0))
    t = s.timeline
    hand = "Image_32"

    def drag(first, last, to):
        press, arrive = first + 10, last - 12
        t.keys(hand, "position", [(first, ALBUM_SLOT_1), (press, ALBUM_SLOT_1), (arrive, to), (last, to)])
        t.keys(hand, "scale", [(first, 1.0), (press, 0.88), (arrive, 0.88), (last - 6, 1.0)])
        t.keys(hand, "opacity", [(first, 0), (first + 5, 255), (arrive + 4, 255), (last, 0)])

    drag(0, 60, ALBUM_SLOT_2)
    drag(70, 145, ALBUM_TRASH)
    t.keys(hand, "position", [(155, ALBUM_SLOT_1), (220, ALBUM_SLOT_1)])
    t.keys(hand, "opacity", [(155, 0), (162, 255), (212, 255), (220, 0)])
    t.keys(hand, "scale", [(155, 1.0), (170, 1.0), (176, 0.86), (184, 1.0), (192, 1.0), (198, 0.86), (206, 1.0), (220, 1.0)])
    return s


def scenes(env):
    return [tutorial_consent(), tutorial_scenario(), tutorial_popup_csb(), tutorial_arrow_csb(), tutorial_arrow_chara(),
            album_arrow()]
