"""Popups that the popup factory builds for the shop and the catalogue: each has
its "Panel" (the treasure card "Panel_1"), its buttons and its opening and closing frames, with
the nodes those screens fill. The screens' own files come with their screens."""

from pipeline import palette as P
from pipeline.scenefile import button, image, label, layout, node, sprite, text

from pipeline.popup_layout import popup


def _price(p, w):
    """The price line of the shop popups: shell icons of both kinds and the balances."""
    p.add(sprite("nomal_shell", "UI/shell_normal.png", (w / 2 - 70, 210)))
    p.add(sprite("gold_shell", "UI/shell_gold.png", (w / 2 - 70, 210), visible=False))
    p.add(label("BitmapFontLabel_1", "0", (w / 2 + 10, 210)))
    # the player's two balances, each by its shell
    p.add(sprite("balance_normal", "UI/shell_normal.png", (w / 2 - 165, 150), scale=0.6))
    p.add(label("number_001", "0", (w / 2 - 105, 150), font="number_small"))
    p.add(sprite("balance_gold", "UI/shell_gold.png", (w / 2 + 75, 150), scale=0.6))
    p.add(label("number_002", "0", (w / 2 + 135, 150), font="number_small"))


def popup_food_003():
    s, p, w, h = popup("popup_food_003.csb", "panel_item", "购买食物")
    p.add(sprite("sample_back", "UI/frame_item.png", (w / 2, 430)))
    p.add(image("sample_img", "img/transparent_image.png", (w / 2, 430)))
    p.add(text("name_text", "", (w / 2, 310), 28))
    p.add(text("text", "", (w / 2, 262), 20, area=(440, 56)))
    _price(p, w)
    p.add(button("button_cancell", "btn_cancel", (150, 70)))
    p.add(button("button_buy", "btn_buy", (410, 70)))
    return s


def popup_item():
    s, p, w, h = popup("popup_item.csb", "panel_item", "购买玩具")
    p.add(sprite("sample_back", "UI/frame_item.png", (w / 2, 430)))
    p.add(image("sample_img", "img/transparent_image.png", (w / 2, 430)))
    p.add(text("name_text", "", (w / 2, 310), 28))
    p.add(text("text", "", (w / 2, 262), 20, area=(440, 56)))
    _price(p, w)
    p.add(button("button_cancell", "btn_cancel", (150, 70)))
    p.add(button("button_buy", "btn_buy", (410, 70)))
    return s


def popup_item_description():
    s, p, w, h = popup("popup_item_description.csb", "panel_item", "玩具介绍")
    p.add(sprite("sample_back", "UI/frame_item.png", (w / 2, 430)))
    p.add(image("sample_img", "img/transparent_image.png", (w / 2, 430)))
    p.add(text("name_text", "", (w / 2, 310), 28))
    p.add(text("text", "", (w / 2, 230), 22, area=(440, 110)))
    p.add(button("button_cancell", "btn_cancel", (150, 70)))
    p.add(button("button_ok", "btn_ok", (410, 70)))
    return s


def popup_shop_exchange():
    s, p, w, h = popup("popup_shop_exchange.csb", "panel_item", "交换贝壳")
    for side, x in (("left", 150), ("right", 410)):
        p.add(sprite("shell_normal_" + side, "UI/shell_normal.png", (x, 400), scale=1.6))
        p.add(sprite("shell_gold_" + side, "UI/shell_gold.png", (x, 400), scale=1.6, visible=False))
    p.add(sprite("exchange_arrow", "UI/arrow.png", (w / 2, 400), rotation=-90, scale=0.6))
    p.add(text("text", "", (w / 2, 290), 24, area=(440, 80)))
    _price(p, w)
    p.add(button("button_cancell", "btn_cancel", (150, 70)))
    p.add(button("button_buy", "btn_buy", (410, 70)))
    return s


def popup_picture():
    s, p, w, h = popup("popup_picture.csb", "panel_picture")
    p.add(sprite("name_back", "UI/ribbon_title.png", (w / 2, h - 8)))
    p.add(text("name_text", "", (w / 2, h - 4), 32, P.WHITE))
    p.add(sprite("frame_dummy", "UI/frame_chara.png", (w / 2, 560)))
    p.add(node("frame_character", (w / 2, 560), (300, 300), anchor=(0.5, 0.5)))
    p.add(sprite("chara_dummy", "img/transparent_image.png", (w / 2, 560)))
    p.add(text("visits_caption", "来访次数", (160, 370), 22))
    p.add(label("number_002", "0", (160, 330)))
    p.add(text("friend_caption", "亲密度", (440, 370), 22))
    for k in (1, 2, 3):
        p.add(sprite("heart_00%d" % k, "UI/heart_00%d.png" % k, (392, 330), visible=(k == 1)))
    p.add(label("number_001", "0", (470, 330)))
    p.add(text("item_text", "", (w / 2, 270), 22))
    p.add(text("text", "", (w / 2, 220), 20, area=(480, 60)))
    p.add(button("button_left", "btn_left", (50, 560)))
    p.add(button("button_right", "btn_right", (w - 50, 560)))
    p.add(button("button_album", "btn_album", (w / 2, 150)))
    p.add(button("button_twitter", "btn_twitter", (170, 70)))
    p.add(button("button_facebook", "btn_facebook", (430, 70)))
    p.add(button("button_close", "btn_close", (w - 30, h - 30)))
    p.add(sprite("logo", "UI/logo.png", (w / 2, 110), scale=0.9, visible=False))
    return s


def popup_treasure():
    s, p, w, h = popup("popup_treasure.csb", "panel_picture", panel_name="Panel_1")
    p.add(sprite("name_back", "UI/ribbon_title_gold.png", (w / 2, h - 8)))
    p.add(text("name_Text", "", (w / 2, h - 4), 32, P.WHITE))
    p.add(sprite("sample_back", "UI/frame_chara.png", (w / 2, 540)))
    p.add(image("Image_sample", "img/transparent_image.png", (w / 2, 540)))
    p.add(text("treasure_text", "", (w / 2, 330), 26))
    p.add(text("Text", "", (w / 2, 250), 22, area=(480, 110)))
    p.add(button("button_twitter", "btn_twitter", (170, 80)))
    p.add(button("button_facebook", "btn_facebook", (430, 80)))
    p.add(button("button_close", "btn_close", (w - 30, h - 30)))
    p.add(sprite("logo", "UI/logo.png", (w / 2, 110), scale=0.9, visible=False))
    return s


def scenes(env):
    return [popup_food_003(), popup_item(), popup_item_description(), popup_shop_exchange(), popup_picture(),
            popup_treasure()]
