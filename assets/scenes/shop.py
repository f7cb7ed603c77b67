"""The shop and the placing screens: the shop with its header, tabs and list rows (toys in
three columns, foods and shell exchanges in two), the section headers and the expansion
frame; the list of owned toys with its rows; the placing screen's bar and its place markers."""

from pipeline import palette as P
from pipeline.scenefile import Scene, button, image, label, node, scroll, sprite, text

W, H = 640, 1136
TOY_ROW = (640, 260)       # three cells of 213 x 260
WIDE_ROW = (640, 250)      # two cells of 320 x 250
SECTION = (640, 80)


def _header(top, y, title=None, counters=False):
    """The sea-blue awning with the back button "Button_1", the two balances or a title, and
    the offer wall's button "wall"."""
    head = top.add(node("shop_heder", (0, y), (W, 150)))
    head.add(sprite("header_back", "UI/header_back.png", (W / 2, 75)))
    head.add(button("Button_1", "btn_back", (82, 96)))
    if counters:
        head.add(sprite("counter_normal", "UI/counter_normal.png", (240, 96), scale=0.7))
        head.add(label("number_001", "600", (261, 96)))
        head.add(sprite("counter_gold", "UI/counter_gold.png", (410, 96), scale=0.7))
        head.add(label("number_002", "60", (431, 96)))
    if title:
        head.add(text("title", title, (W / 2, 96), 36, P.WHITE))
    # the offer wall's button
    head.add(button("wall", "btn_wall_small", (568, 96)))
    return head


def shop_csb():
    s = Scene("shop.csb")
    r = s.root
    r.add(sprite("back", "UI/shop_back.png", (W / 2, H / 2)))
    # the list between the tabs and the banner backing at the bottom
    r.add(scroll("scroll", (0, 100), (W, 800)))
    top = r.add(node("top", (0, 900), (W, 236)))
    _header(top, 86, counters=True)
    top.add(button("tab_toy", "tab_toy", (165, 42)))
    top.add(button("tab_branch", "tab_branch", (475, 42)))
    s.timeline.ends_at(0)
    return s


def _cell(row, name, x, w, h, frame_pics, band_y, image_y, image_scale, mark=None):
    """One cell: both frames (the code shows the one of the price's kind), the price, the
    name, the picture and, for toys, the owned mark."""
    cell = row.add(node(name, (x, 0), (w, h)))
    normal, gold = frame_pics
    cell.add(sprite("item_nomal_frame", normal, (w / 2, h / 2)))
    cell.add(sprite("item_gold_frame", gold, (w / 2, h / 2), visible=False))
    cell.add(image("sample_img", "img/transparent_image.png", (w / 2, image_y), scale=image_scale))
    cell.add(text("Text", "", (w / 2, 96), 20, area=(w - 34, 28)))
    cell.add(label("number_001", "0", (w / 2 + 12, band_y)))
    if mark:
        cell.add(sprite("mark_zumi", mark, (w - 56, h - 34), visible=False))
    return cell


def shop_item_toy_frame():
    s = Scene("shop_item_toy_frame.csb", size=TOY_ROW)
    w, h = TOY_ROW[0] / 3, TOY_ROW[1]
    for k in range(3):
        _cell(s.root, "contents_%d" % k, k * w, w, h, ("UI/item_frame_normal.png", "UI/item_frame_gold.png"),
              51, 172, 0.75, mark="UI/mark_owned.png")
    s.timeline.ends_at(0)
    return s


def shop_item_food_frame():
    s = Scene("shop_item_food_frame.csb", size=WIDE_ROW)
    w, h = WIDE_ROW[0] / 2, WIDE_ROW[1]
    for k in range(2):
        _cell(s.root, "contents_%d" % k, k * w, w, h, ("UI/item_wide_normal.png", "UI/item_wide_gold.png"),
              51, 172, 0.85)
    s.timeline.ends_at(0)
    return s


def section_header(file, title):
    s = Scene(file, size=SECTION)
    s.root.add(sprite("ribbon", "UI/section_ribbon.png", (W / 2, 40)))
    s.root.add(text("title", title, (W / 2, 44), 30, P.WHITE))
    s.timeline.ends_at(0)
    return s


def shop_expansion_frame():
    s = Scene("shop_expansion_frame.csb", size=(W, 800))
    r = s.root
    r.add(sprite("expansion_frame", "UI/expansion_frame.png", (W / 2, 400)))
    r.add(sprite("title_back", "UI/ribbon_title.png", (W / 2, 772)))
    r.add(text("title", "露台扩建", (W / 2, 776), 32, P.WHITE))
    r.add(sprite("picture_back", "UI/frame_item.png", (W / 2, 560), scale=(1.0, 1.7)))
    r.add(image("back_lv1_img", "img/transparent_image.png", (W / 2, 560), scale=0.72))
    r.add(text("name", "", (W / 2, 362), 30))
    r.add(text("text", "", (W / 2, 300), 22, area=(520, 70)))
    r.add(sprite("expansion_shell", "UI/shell_gold.png", (260, 232)))
    r.add(label("number", "100", (340, 232)))
    r.add(sprite("expansion_line", "UI/expansion_line.png", (W / 2, 198)))
    r.add(button("expansion_button", "btn_expand", (W / 2, 142)))
    # the legal notice inside the frame's bottom border, beside the button, not across the border
    ios = r.add(node("iOS_button", (W - 130, 66), (240, 60), anchor=(0.5, 0.5), scale=0.7))
    ios.add(button("rure_button", "btn_legal", (120, 30)))
    r.add(button("Android_button", "btn_legal", (W - 130, 66), scale=0.7))
    s.timeline.ends_at(0)
    return s


def put_csb():
    s = Scene("put.csb")
    r = s.root
    r.add(sprite("back", "UI/shop_back.png", (W / 2, H / 2)))
    r.add(scroll("scroll", (0, 100), (W, 875)))
    top = r.add(node("top", (0, 986), (W, 150)))
    _header(top, 0, title="我的玩具")
    s.timeline.ends_at(0)
    return s


def put_item_frame():
    s = Scene("put_item_frame.csb", size=TOY_ROW)
    w, h = TOY_ROW[0] / 3, TOY_ROW[1]
    for k in range(3):
        cell = s.root.add(node("item_%d" % k, (k * w, 0), (w, h)))
        cell.add(sprite("frame", "UI/put_frame.png", (w / 2, h / 2)))
        cell.add(sprite("image", "img/transparent_image.png", (w / 2, 150), scale=0.75))
        cell.add(text("Text", "", (w / 2, 48), 20, area=(w - 34, 28)))
        cell.add(sprite("mark", "UI/mark_placed.png", (w - 56, h - 34), visible=False))
    s.timeline.ends_at(0)
    return s


def camera_header():
    """Laid out 960 wide, like the terrace picture; the game scales it by window width / 960."""
    s = Scene("camera_header.csb", size=(960, 190))
    r = s.root
    r.add(sprite("header_back", "UI/camera_header_back.png", (480, 95)))
    r.add(button("Button_back", "btn_back", (120, 112), scale=1.5))
    r.add(text("title", "请选择摆放的位置", (540, 112), 44, P.WHITE))
    r.add(button("Button_sukusho_001", "nav_camera", (790, 100), visible=False))
    r.add(button("Button_sukusho_002", "nav_album", (890, 100), visible=False))
    s.timeline.ends_at(0)
    return s


def place_marker(file, picture, arrow):
    """A marker centred on its place (the game adds a 200 x 200 tap area around (0, 0)); the
    open ones pulse and an arrow bobs over them."""
    s = Scene(file, size=(0, 0))
    r = s.root
    r.add(sprite("ring", picture, (0, 0)))
    t = s.timeline
    if arrow:
        r.add(sprite("arrow", "UI/arrow.png", (0, 120), scale=0.55))
        t.keys("ring", "scale", [(0, 1.0), (30, 1.08), (60, 1.0)])
        t.bob("arrow", 0, 60, (0, 120), 14)
    else:
        t.ends_at(0)
    return s


def scenes(env):
    return [shop_csb(), shop_item_toy_frame(), shop_item_food_frame(),
            section_header("shop_header_item.csb", "玩具"),
            section_header("shop_header_food.csb", "食物"),
            section_header("shop_header_exchange.csb", "贝壳交换"),
            shop_expansion_frame(), put_csb(), put_item_frame(), camera_header(),
            place_marker("point_normal.csb", "UI/point_normal.png", True),
            place_marker("point_big.csb", "UI/point_big.png", True),
            place_marker("point_off.csb", "UI/point_off.png", False)]
