"""Popups that the popup factory builds for the shop and the catalogue: each has
its "Panel" (the treasure card "Panel_1"), its buttons and its opening and closing frames, with
the nodes those screens fill. The screens' own files come with their screens."""

from pipeline import palette as P
from pipeline.scenefile import button, image, label, layout, node, sprite, text

from pipeline.popup_layout import popup


def _card(p, w, title_y=300):
    """The item's picture in its frame, its name and its description."""
    p.add(sprite("sample_back", "UI/frame_item.png", (w / 2, 430)))
    p.add(image("sample_img", "img/transparent_image.png", (w / 2, 430)))
    p.add(text("name_text", "", (w / 2, title_y), 28))
    p.add(text("text", "", (w / 2, 250), 20, area=(480, 56)))


def _price(p, w, y=185):
    """The price line: the icon of the shell that pays (the game shows one) and the price."""
    p.add(sprite("nomal_shell", "UI/shell_normal.png", (w / 2 - 60, y)))
    p.add(sprite("gold_shell", "UI/shell_gold.png", (w / 2 - 60, y), visible=False))
    p.add(label("BitmapFontLabel_1", "0", (w / 2 + 20, y)))


def _before_after(p, w, y, caption=None, icons=None):
    """What the player holds now and after buying: "now -> after", with a caption or the
    icons of the kind received on both sides."""
    if caption:
        p.add(text("have_caption", caption, (w / 2 - 160, y), 22))
    if icons:
        for side, x in (("left", w / 2 - 150), ("right", w / 2 + 50)):
            for kind, picture, shown in (("normal", "UI/shell_normal.png", True), ("gold", "UI/shell_gold.png", False)):
                p.add(sprite("shell_%s_%s" % (kind, side), picture, (x, y), scale=0.6, visible=shown))
    p.add(label("number_001", "0", (w / 2 - 85, y), font="number_small"))
    p.add(sprite("have_arrow", "UI/arrow.png", (w / 2, y), rotation=-90, scale=0.32))
    p.add(label("number_002", "0", (w / 2 + 115, y), font="number_small"))


def popup_food_003():
    s, p, w, h = popup("popup_food_003.csb", "panel_item", "购买食物")
    _card(p, w)
    _price(p, w)
    _before_after(p, w, 128, caption="库存")
    p.add(button("button_cancell", "btn_cancel", (150, 60)))
    p.add(button("button_buy", "btn_buy", (410, 60)))
    return s


def popup_item():
    s, p, w, h = popup("popup_item.csb", "panel_item", "购买玩具")
    _card(p, w)
    _price(p, w, 170)
    # a toy is owned once: the popup has no counts to show (kept, hidden, for the shared layout)
    p.add(label("number_001", "0", (w / 2 - 85, 128), font="number_small", visible=False))
    p.add(label("number_002", "0", (w / 2 + 115, 128), font="number_small", visible=False))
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
    p.add(image("sample_img", "img/exchange_shell_gold.png", (w / 2, 450), scale=0.8))
    p.add(text("name_text", "", (w / 2, 345), 28))
    p.add(text("text", "", (w / 2, 272), 20, area=(440, 84)))
    _price(p, w, 195)
    _before_after(p, w, 132, icons=True)
    p.add(button("button_cancell", "btn_cancel", (150, 60)))
    p.add(button("button_buy", "btn_buy", (410, 60)))
    return s


def popup_picture():
    """The creature's card of the catalogue. Its picture is the best photo ("frame_dummy", under
    the border "frame_character"), or else the thumbnail or the silhouette ("chara_dummy")."""
    s, p, w, h = popup("popup_picture.csb", "panel_picture")
    p.add(sprite("name_back", "UI/ribbon_title.png", (w / 2, h - 8)))
    p.add(text("name_text", "", (w / 2, h - 4), 32, P.WHITE))
    p.add(sprite("chara_back", "UI/frame_chara.png", (w / 2, 590)))
    p.add(image("frame_dummy", "img/transparent_image.png", (w / 2, 590), size=(300, 300), scale=0.9, fit="crop",
                visible=False))
    p.add(sprite("frame_character", "UI/picture_photo_border.png", (w / 2, 590), visible=False))
    p.add(image("chara_dummy", "img/transparent_image.png", (w / 2, 590)))
    p.add(text("visits_caption", "来访次数", (160, 410), 22))
    p.add(label("number_002", "0", (160, 370)))
    p.add(text("friend_caption", "亲密度", (440, 410), 22))
    for name, k in (("heart_001", 1), ("heart_001_002", 2), ("heart_001_003", 3)):
        p.add(sprite(name, "UI/heart_00%d.png" % k, (392, 370), visible=(k == 1)))
    p.add(label("number_001", "0", (470, 370)))
    p.add(sprite("likes_back", "UI/frame_text.png", (w / 2, 296), scale=(1.15, 0.6)))
    p.add(text("item_caption", "最喜欢", (110, 318), 20, align="left", anchor=(0, 0.5)))
    p.add(text("item_text", "", (230, 318), 22, align="left", anchor=(0, 0.5)))
    p.add(text("treasure_caption", "宝物", (110, 276), 20, align="left", anchor=(0, 0.5)))
    p.add(text("treasure_text", "", (230, 276), 22, align="left", anchor=(0, 0.5)))
    p.add(text("text", "", (w / 2, 210), 20, area=(500, 64)))
    p.add(button("button_left", "btn_left", (50, 590)))
    p.add(button("button_right", "btn_right", (w - 50, 590)))
    p.add(button("button_album", "btn_album", (w / 2, 140)))
    p.add(button("button_twitter", "btn_twitter", (170, 58)))
    p.add(button("button_facebook", "btn_facebook", (430, 58)))
    p.add(button("button_close", "btn_close", (w - 30, h - 30)))
    p.add(sprite("logo", "UI/logo.png", (w / 2, 100), scale=0.9, visible=False))
    return s


def popup_treasure():
    """The treasure's card of the catalogue (it is not shared from here)."""
    s, p, w, h = popup("popup_treasure.csb", "panel_picture", panel_name="Panel_1")
    p.add(sprite("name_back", "UI/ribbon_title_gold.png", (w / 2, h - 8)))
    p.add(text("name_Text", "", (w / 2, h - 4), 32, P.WHITE))
    p.add(sprite("sample_back", "UI/frame_chara.png", (w / 2, 500)))
    p.add(image("Image_sample", "img/transparent_image.png", (w / 2, 500)))
    p.add(text("caption", "收到的宝物", (w / 2, 300), 24))
    p.add(sprite("text_back", "UI/frame_text.png", (w / 2, 180), scale=(1.15, 1.0)))
    p.add(text("Text", "", (w / 2, 180), 22, area=(460, 130)))
    p.add(button("button_close", "btn_close", (w - 30, h - 30)))
    return s


def scenes(env):
    return [popup_food_003(), popup_item(), popup_item_description(), popup_shop_exchange(), popup_picture(),
            popup_treasure()]
