"""The popups: a 640 x 1136 root (the game names it "popup", centres it and scales it to the
window width) holding the dialog in its "Panel". Every popup opens over frames 0 to 20 (its
first 15 frames already show it whole) and closes over 30 to 45; the shell list over 30 to 50."""

from pipeline import palette as P
from pipeline.scenefile import (Scene, bar, button, image, label, layout, nested, node, scroll,
                                sprite, text)
from pipeline.ui import PANELS

from pipeline.popup_layout import CX, CY, popup


def popup_common(file="popup_common.csb", tv=False):
    s, p, w, h = popup(file, "panel_common")
    if tv:
        p.add(sprite("tv", "UI/tv_icon.png", (w / 2, h + 10)))
    p.add(sprite("text_back", "UI/frame_text.png", (w / 2, 245)))
    p.add(text("text", "", (w / 2, 245), 26, area=(420, 140)))
    p.add(button("button_cancell", "btn_cancel", (150, 80)))
    p.add(button("button_ok", "btn_ok", (410, 80)))
    return s


def popup_character(env):
    s, p, w, h = popup("popup_character.csb", "panel_character")
    p.add(sprite("name_back", "UI/ribbon_title.png", (w / 2, h - 8)))
    p.add(text("name_text", "", (w / 2, h - 4), 32, P.WHITE))
    p.add(sprite("frame_chara", "UI/frame_chara.png", (w / 2, 560)))
    p.add(nested("pop_normal_happy", "pop_normal_happy.csb", (w / 2, 560), (260, 260), anchor=(0.5, 0.5)))
    p.add(nested("pop_normal_happy_twin", "pop_normal_happy_twin.csb", (w / 2, 560), (260, 260),
                 anchor=(0.5, 0.5), visible=False))
    p.add(sprite("love_bar_back", "UI/bar_back.png", (w / 2 + 20, 368)))
    p.add(bar("love_bar", "UI/bar_love.png", (w / 2 + 20, 368), percent=0))
    p.add(sprite("love_bar_frame", "UI/bar_frame.png", (w / 2 + 20, 368)))
    p.add(sprite("love_heart", "UI/love_heart.png", (112, 370)))
    p.add(text("visits_caption", "来访次数", (160, 300), 22))
    p.add(label("number_002", "0", (160, 258)))
    p.add(text("friend_caption", "亲密度", (440, 300), 22))
    for k in (1, 2, 3):
        p.add(sprite("heart_00%d" % k, "UI/heart_00%d.png" % k, (392, 258), visible=(k == 1)))
    p.add(label("number_001", "0", (470, 258)))
    p.add(button("button_picture", "btn_picture", (170, 160)))
    p.add(button("button_album", "btn_album", (430, 160)))
    p.add(button("button_twitter", "btn_twitter", (170, 72)))
    p.add(button("button_facebook", "btn_facebook", (430, 72)))
    p.add(button("button_close", "btn_close", (w - 30, h - 30)))
    p.add(sprite("logo", "UI/logo.png", (w / 2, 110), scale=0.9, visible=False))
    return s


def _character_timeline(t, sprite_name, rest):
    """0-80 idle breathing, 90-131 wriggling while stroked, 140-185 / 195-255 / 270-362 the
    three reactions to a completed play (a hop, two hops with hearts, a spin with hearts)."""
    x, y = rest
    t.keys(sprite_name, "scale", [(0, (1.0, 1.0)), (40, (1.03, 0.97)), (80, (1.0, 1.0)),
                                  (90, (1.0, 1.0)), (100, (1.06, 0.94)), (110, (0.96, 1.04)), (120, (1.06, 0.94)),
                                  (131, (1.0, 1.0)), (140, (1.0, 1.0)), (150, (1.1, 0.9)), (160, (0.95, 1.05)),
                                  (185, (1.0, 1.0)), (270, (1.0, 1.0)), (290, (1.12, 0.88)), (362, (1.0, 1.0))])
    t.keys(sprite_name, "rotation", [(0, 0), (90, 0), (100, -7), (110, 7), (120, -7), (131, 0),
                                     (270, 0), (300, 0), (330, 360), (362, 360)])
    t.keys(sprite_name, "position", [(0, (x, y)), (140, (x, y)), (160, (x, y + 40)), (185, (x, y)),
                                     (195, (x, y)), (210, (x, y + 45)), (225, (x, y)), (240, (x, y + 35)),
                                     (255, (x, y)), (270, (x, y)), (300, (x, y + 60)), (330, (x, y + 60)),
                                     (345, (x, y)), (362, (x, y))])
    # hearts rise over the creature in the friendlier reactions
    for i, (dx, first) in enumerate(((-80, 195), (80, 205), (0, 270))):
        name = "heart_fx_%d" % i
        t.keys(name, "visible", [(0, False), (first, True), (first + 50, False)]
               + ([(270, True), (350, False)] if i < 2 else []))
        t.keys(name, "position", [(0, (x + dx, y + 40)), (first, (x + dx, y + 40)), (first + 50, (x + dx, y + 140))]
               + ([(270, (x + dx, y + 40)), (350, (x + dx, y + 170))] if i < 2 else [(350, (x, y + 200))]))
    t.ends_at(362)


def pop_normal_happy(env, twin=False):
    file = "pop_normal_happy_twin.csb" if twin else "pop_normal_happy.csb"
    s = Scene(file, size=(260, 260), anchor=(0.5, 0.5))
    r = s.root
    sprite_name = "normal_happy_twin" if twin else "normal_happy"
    r.add(sprite(sprite_name, env.creature_thumb(1026 if twin else 1001), (130, 125)))
    for i in range(3):
        r.add(sprite("heart_fx_%d" % i, "UI/love_heart.png", (130, 160), visible=False))
    r.add(layout("Panel", (0, 0), (260, 260), touch=True))
    _character_timeline(s.timeline, sprite_name, (130, 125))
    return s


def popup_treasure_get(env):
    s = Scene("popup_treasure_get.csb")
    r = s.root
    # the share card's backdrop, shown by the game only when it renders the card
    r.add(layout("panel", (CX - 300, CY - 390), (600, 780), colour=P.SEA_NEAR, visible=False))
    r.add(sprite("back", "UI/panel_treasure.png", (CX, CY)))
    r.add(node("panel_0", (CX + 130, CY + 130), (520, 520), anchor=(0.5, 0.5), scale=0.7)).add(
        sprite("sunburst", "UI/sunburst.png", (260, 260)))
    r.add(sprite("title_back", "UI/ribbon_title_gold.png", (CX, CY + 382)))
    r.add(text("title", "获得宝物!", (CX, CY + 386), 32, P.WHITE))
    r.add(sprite("chara_nomal", env.creature_thumb(1001), (CX - 140, CY + 110), scale=0.8))
    r.add(sprite("chara_big", "img/transparent_image.png", (CX - 130, CY + 120), scale=0.95))
    r.add(sprite("treasure_thumb", "img/transparent_image.png", (CX + 130, CY + 130)))
    r.add(text("treasure_name", "", (CX, CY - 110), 30))
    r.add(sprite("description_back", "UI/frame_text.png", (CX, CY - 210), scale=(1.15, 0.9)))
    r.add(text("treasure_description", "", (CX, CY - 210), 22, area=(470, 120)))
    r.add(button("button_twitter", "btn_twitter", (CX - 130, CY - 320)))
    r.add(button("button_facebook", "btn_facebook", (CX + 130, CY - 320)))
    r.add(button("button_close", "btn_close", (CX + 270, CY + 360)))
    t = s.timeline
    # 0-145 the creature arrives with its keepsake; 145-179 the treasure bursts out with the
    # gift sound; 180-210 it glows (looped; frame 210 is the finished card); 211-220 closing
    whole = ["back", "title_back", "title", "treasure_name", "description_back", "treasure_description",
             "button_twitter", "button_facebook", "button_close"]
    for name in whole:
        t.keys(name, "opacity", [(0, 0), (20, 255), (210, 255), (211, 255), (220, 0)])
    for name in ("chara_nomal", "chara_big"):
        sc = 0.8 if name == "chara_nomal" else 0.95
        t.keys(name, "opacity", [(0, 0), (30, 255), (210, 255), (211, 255), (220, 0)])
        t.keys(name, "scale", [(0, sc * 0.5), (30, sc * 1.08), (40, sc), (100, sc), (120, sc * 1.05), (145, sc),
                               (210, sc)])
    t.keys("treasure_thumb", "visible", [(0, False), (145, True)])
    t.keys("treasure_thumb", "scale", [(0, 0.2), (145, 0.2), (165, 1.25), (179, 1.0), (195, 1.06), (210, 1.0),
                                       (211, 1.0), (220, 0.6)])
    t.keys("treasure_thumb", "opacity", [(0, 255), (211, 255), (220, 0)])
    t.keys("panel_0", "visible", [(0, False), (145, True)])
    t.keys("panel_0", "rotation", [(0, 0), (145, 0), (180, 20), (210, 50), (220, 60)])
    t.keys("panel_0", "opacity", [(0, 0), (145, 0), (170, 255), (211, 255), (220, 0)])
    t.ends_at(220)
    return s


def popup_food_001(env):
    s, p, w, h = popup("popup_food_001.csb", "panel_food_001", "食物碗")
    full = "img/transparent_image.png"
    if env.master and env.master.foods:
        full = "img/thumb_%s.png" % env.master.foods[0]["file_path"]
    p.add(sprite("food_back", "UI/frame_chara.png", (w / 2, 370), scale=0.8))
    p.add(sprite("food_imege", full, (w / 2, 365)))
    p.add(text("name_text", "", (w / 2, 235), 30))
    p.add(sprite("food_bar_back", "UI/bar_back.png", (w / 2 - 50, 175), scale=(0.9, 1.0)))
    p.add(bar("food_bar", "UI/bar_food.png", (w / 2 - 50, 175), scale=(0.9, 1.0)))
    p.add(sprite("food_bar_frame", "UI/bar_frame.png", (w / 2 - 50, 175), scale=(0.9, 1.0)))
    p.add(label("number", "100", (w - 66, 176), anchor=(1, 0.5)))
    p.add(text("percent", "%", (w - 50, 176), 30, anchor=(0.5, 0.5)))
    p.add(button("button_cancell", "btn_cancel", (150, 80)))
    p.add(button("button_full", "btn_full", (410, 80)))
    return s


def popup_food_002(env):
    s, p, w, h = popup("popup_food_002.csb", "panel_food_002", "选择食物")
    labels = ("number_001", "number_001_0", "number_001_0_0")
    foods = env.master.foods if env.master else []
    for i in range(3):
        x = 110 + i * 190
        row = foods[i] if i < len(foods) else {"id": str(i + 1), "name": ""}
        p.add(sprite("food_frame_%d" % (i + 1), "UI/frame_item.png", (x, 400), scale=(0.85, 0.95)))
        p.add(image("food_b_00%d" % (i + 1), "img/thumb_food%s.png" % row["id"], (x, 410)))
        p.add(image("food_b_00%d_002" % (i + 1), "img/soldout_food%s.png" % row["id"], (x, 410), visible=False))
        p.add(text("food_name_%d" % (i + 1), row["name"], (x, 292), 21, area=(170, 56)))
        p.add(text("stock_caption_%d" % (i + 1), "库存", (x - 34, 232), 22))
        p.add(label(labels[i], "∞" if i == 0 else "0", (x + 26, 232)))
    p.add(button("button_cancell", "btn_cancel", (160, 90)))
    p.add(button("button_shop", "btn_shop", (440, 90)))
    return s


def popup_shellget(env):
    s, p, w, h = popup("popup_shellget.csb", "panel_shellget", "小伙伴的礼物", close=(30, 50))
    p.add(sprite("scroll_frame", "UI/scroll_back.png", (w / 2, 480), scale=(1.0, 1.08)))
    p.add(scroll("scroll_back", (20, 140), (560, 680)))
    # shown instead of the list when no gift is waiting
    p.add(text("empty_text", "还没有礼物哦", (w / 2, 480), 28, visible=False))
    p.add(button("all_get", "btn_all_get", (w / 2, 80)))
    p.add(button("button_close", "btn_close", (w - 30, h - 30)))
    return s


def popup_shellget_frame(env):
    s = Scene("popup_shellget_frame.csb", size=(560, 200))
    for k in range(2):
        half = s.root.add(node("contents_%d" % k, (k * 280, 0), (280, 200)))
        half.add(sprite("frame", "UI/frame_row.png", (140, 100)))
        half.add(sprite("chara", "img/transparent_image.png", (70, 118), scale=0.42))
        half.add(sprite("toy", "img/transparent_image.png", (64, 44), scale=0.42))
        half.add(text("name_text", "", (195, 160), 20, area=(150, 30)))
        half.add(sprite("shell_normal", "UI/shell_normal.png", (160, 108), scale=0.75))
        half.add(sprite("shell_gold", "UI/shell_gold.png", (160, 108), scale=0.75, visible=False))
        half.add(label("number", "0", (222, 108), font="number_small"))
        half.add(button("button_get", "btn_get", (196, 44), scale=0.85))
    s.timeline.ends_at(0)
    return s


def share_alert():
    """The share dialog, laid out 960 wide (the game scales it by window width / 960 and puts
    its "alert_panel" at the window's centre in the dialog's own units). Facebook asks for it as
    "res/common_share_alert.csb", which the file lookup finds from the resource root."""
    s = Scene("common_share_alert.csb", size=(960, 1704))
    # With the dialog scaled by 640 / 960, the panel placed at (320, 568) of the dialog lands at
    # the centre of the 640 x 1136 window when the dialog itself sits here.
    s.root.props["position"] = [106.67, 189.33]
    # The window dimmed behind the dialog (the root's 960 x 1704 drawn from the window's corner),
    # so that the popup it opens over, and that popup's own ribbon, fall back behind it.
    s.root.add(layout("alert_dim", (-160, -284), (960, 1704), colour=P.UI_DIM, opacity=153))
    w, h = PANELS["panel_share"]
    panel = s.root.add(node("alert_panel", (480, 852), (w, h), anchor=(0.5, 0.5)))
    panel.add(sprite("alert_back", "UI/panel_share.png", (w / 2, h / 2)))
    # the service's ribbon inside the panel's top, clear of the ribbon of the popup below
    panel.add(sprite("alert_title_back", "UI/ribbon_title.png", (w / 2, h - 84), scale=1.3))
    panel.add(text("alert_title", "Twitter", (w / 2, h - 80), 44, P.WHITE))
    panel.add(sprite("alert_photo_frame", "UI/photo_frame.png", (w / 2, 597), scale=1.05))
    panel.add(image("alert_screenshot", "img/transparent_image.png", (w / 2, 597), scale=0.4))
    # the field holds the message and the two empty lines after it that the player writes on
    panel.add(sprite("alert_text_back", "UI/text_field.png", (w / 2, 255)))
    panel.add(text("alert_text", "", (w / 2, 255), 28, area=(600, 200)))
    panel.add(button("alert_button_cancel", "btn_send_cancel", (w / 2 - 180, 90)))
    panel.add(button("alert_button_send", "btn_send", (w / 2 + 180, 90)))
    t = s.timeline
    t.clip("alert_show", 0, 15)
    t.clip("alert_hide", 20, 35)
    t.pop_in("alert_panel", 0, 15)
    t.pop_out("alert_panel", 20, 35)
    return s


def scenes(env):
    return [popup_common(), popup_common("popup_common_tv.csb", tv=True), popup_character(env),
            pop_normal_happy(env), pop_normal_happy(env, twin=True), popup_treasure_get(env),
            popup_food_001(env), popup_food_002(env), popup_shellget(env), popup_shellget_frame(env),
            share_alert()]
