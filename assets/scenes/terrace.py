"""The terrace screen's files: navigation and header, the video button, the banner backing,
the loading screen, the food bowl and the creature base."""

from pipeline import palette as P
from pipeline.scenefile import (Scene, bar, button, image, label, layout, nested, node, sprite,
                                text)


def main_csb():
    s = Scene("main.csb")
    nav = s.root.add(node("navigation", (0, 100), (640, 150)))
    nav.add(sprite("navigation_back", "UI/nav_back.png", (320, 75)))
    for x, name, pic in ((83, "button_camera", "nav_camera"), (241, "button_album", "nav_album"),
                         (399, "button_shop", "nav_shop"), (557, "button_toys", "nav_toys")):
        nav.add(button(name, pic, (x, 78)))
    s.root.add(nested("header", "main_header.csb", (320, 1136), (640, 150), anchor=(0.5, 1)))
    s.timeline.ends_at(0)
    return s


def main_header_csb():
    s = Scene("main_header.csb", size=(640, 150))
    r = s.root
    r.add(sprite("header_back", "UI/header_back.png", (320, 75)))
    r.add(sprite("counter_normal", "UI/counter_normal.png", (135, 100)))
    r.add(label("number_001", "600", (165, 100)))
    r.add(sprite("counter_gold", "UI/counter_gold.png", (375, 100)))
    r.add(label("number_002", "60", (405, 100)))
    r.add(button("button_setting", "btn_setting", (588, 100)))
    r.add(nested("ProjectNode_1", "tv_icon.csb", (82, -62), (130, 130), anchor=(0.5, 0.5)))
    r.add(button("review_button", "btn_review", (82, -160)))
    balloon = r.add(button("button_balloon", "balloon_hit", (578, -92)))
    balloon.add(sprite("button_shell_balloon_001_0_1", "UI/balloon_0.png", (55, 71)))
    balloon.add(sprite("button_shell_balloon_001_1_2", "UI/balloon_1.png", (55, 96)))
    # frame 0: the balloon at rest; 5 to 35: it bobs and the present on it sways (looped)
    t = s.timeline
    b0, b1 = "button_balloon/button_shell_balloon_001_0_1", "button_balloon/button_shell_balloon_001_1_2"
    t.keys(b0, "position", [(0, (55, 71)), (5, (55, 71)), (20, (55, 81)), (35, (55, 71))])
    t.keys(b1, "position", [(0, (55, 96)), (5, (55, 96)), (20, (55, 108)), (35, (55, 96))])
    t.keys(b1, "rotation", [(0, 0), (5, 0), (12, -10), (28, 10), (35, 0)])
    t.keys(b1, "scale", [(0, 1.0), (5, 1.0), (20, 1.12), (35, 1.0)])
    return s


def tv_icon_csb():
    s = Scene("tv_icon.csb", size=(130, 130))
    r = s.root
    r.add(sprite("tv", "UI/tv_icon.png", (65, 58)))
    r.add(sprite("mov_play", "UI/mov_play.png", (65, 56)))
    r.add(sprite("mov_count", "UI/mov_count.png", (65, 56), visible=False))
    pop = r.add(node("mov_pop", (65, 122), (150, 64), anchor=(0.5, 0.5)))
    pop.add(sprite("mov_pop_1", "UI/mov_pop_count.png", (75, 32)))
    pop.add(sprite("mov_pop_0", "UI/mov_pop.png", (75, 32)))
    # the minutes left, right-aligned against the unit "分钟" that the countdown bubble carries
    pop.add(label("BitmapFontLabel_3", "60", (80, 42), font="number_small", colour=P.RED, anchor=(1, 0.5),
                  visible=False))
    t = s.timeline
    t.keys("tv", "rotation", [(0, 0), (15, -5), (45, 5), (60, 0)])
    t.keys("mov_pop", "scale", [(0, 1.0), (30, 1.08), (60, 1.0)])
    return s


def banner_back_csb():
    s = Scene("banner_back.csb", size=(640, 100))
    s.root.add(sprite("banner_back", "UI/banner_back.png", (320, 50)))
    s.timeline.ends_at(0)
    return s


def loading_csb():
    s = Scene("loading.csb")
    r = s.root
    r.add(layout("back", (0, 0), (640, 1136), colour=P.SKY_LOW))
    r.add(sprite("scenery", "UI/loading_back.png", (320, 568)))
    r.add(sprite("logo", "UI/logo.png", (320, 880)))
    r.add(sprite("shadow", "UI/shadow.png", (320, 562)))
    r.add(sprite("chara_0", "UI/loading_0.png", (320, 660)))
    r.add(sprite("chara_1", "UI/loading_1.png", (320, 660), visible=False))
    r.add(text("loading_text", "加载中…", (320, 500), 34))
    # shown by the game while it cannot reach the master-data server and tries again
    r.add(text("offline_message", "无法连接到服务器，正在重新连接…", (320, 455), 26, P.UI_TEXT_WARN,
               area=(540, 90), visible=False))
    t = s.timeline
    for name in ("chara_0", "chara_1"):
        t.keys(name, "position", [(0, (320, 660)), (15, (320, 700)), (30, (320, 660)), (45, (320, 680)), (59, (320, 660))])
    t.keys("chara_0", "visible", [(0, True), (15, False), (30, True), (45, False)])
    t.keys("chara_1", "visible", [(0, False), (15, True), (30, False), (45, True)])
    t.keys("shadow", "scale", [(0, 1.0), (15, 0.8), (30, 1.0), (45, 0.9), (59, 1.0)])
    return s


def blubby_csb():
    s = Scene("blubby.csb", size=(120, 30))
    s.root.add(sprite("shadow", "UI/shadow.png", (60, 15)))
    s.timeline.keys("shadow", "scale", [(0, 1.0), (30, 0.85), (60, 1.0)])
    return s


def main_food_csb(env):
    full, empty = "img/transparent_image.png", "img/transparent_image.png"
    if env.master and env.master.foods:
        fp = env.master.foods[0]["file_path"]
        full, empty = "img/thumb_%s.png" % fp, "img/empty_%s.png" % fp
    s = Scene("main_food_001.csb", size=(0, 0))
    r = s.root
    r.add(image("food_imege1_001", full, (-50, 0)))
    r.add(image("food_imege1_002", empty, (-50, 0), visible=False))
    r.add(sprite("food_bar_back", "UI/bar_small_back.png", (-50, 92)))
    r.add(bar("food_bar", "UI/bar_small_food.png", (-50, 92)))
    r.add(label("number", "100", (62, 92), font="number_small"))
    mother = r.add(node("chara_0", (45, -50), visible=False))
    mother.add(image("chara_0_0", "img/food_mother_0.png", (0, 0), anchor=(0.5, 0)))
    mother.add(image("chara_0_1", "img/food_mother_1.png", (0, 0), anchor=(0.5, 0), visible=False))
    mother.add(layout("Panel_0", (-65, 0), (130, 140), touch=True))
    s.timeline.ends_at(0)
    return s


def scenes(env):
    return [main_csb(), main_header_csb(), tv_icon_csb(), banner_back_csb(), loading_csb(),
            blubby_csb(), main_food_csb(env)]
