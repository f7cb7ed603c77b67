"""What the desktop host shows over the game in place of a phone's ad plug-ins and alerts: the
house banner and interstitial (shown only with desktop_ads = demo), the offer wall, the rewarded
video and the message box. They are drawn in the game's own kit (paper panels in the wooden
frame, ribbons, pill buttons, the palette and the font), and the host finds their parts by the
names below (src/platform/DesktopOverlay.h).

An offer is a node named "host_offer_<id>" holding a button "host_offer_open": a tap on that
button opens the address desktop_offer_address + "/" + <id> beside the game.
"""

from pipeline import palette as P
from pipeline.popup_layout import CX, CY
from pipeline.scenefile import Scene, bar, button, image, layout, node, sprite, text

W, H = 640, 1136

# The offer wall's apps: id (its address and icon), name, one line about it.
OFFERS = (
    ("shell_diary", "贝壳收集日记", "珍珠贝、普通贝壳都收好"),
    ("sea_breeze_album", "海风相册", "把露台上的每一刻拍下来"),
    ("terrace_shop", "露台小商店", "玩具和点心，每天都有新货"),
    ("wave_puzzle", "海浪拼图", "一片一片拼出夏天的海"),
)


def _left(name, s, pos, size, colour=P.UI_TEXT):
    return text(name, s, pos, size, colour, align="left", anchor=(0, 0.5))


def host_banner(env):
    s = Scene("host_banner.csb", size=(W, 100))
    s.root.add(sprite("back", "UI/banner_back.png", (W / 2, 50)))
    offer = s.root.add(node("host_offer_terrace_news", (0, 0), (W, 100)))
    offer.add(sprite("picture", env.creature_thumb(1001), (52, 50), scale=0.36))
    offer.add(_left("name", "祖鲁瓦的海边露台", (104, 66), 26))
    offer.add(_left("line", "新玩具到货 · 看看今天谁来玩了！", (104, 30), 19, P.INK_SOFT))
    offer.add(sprite("ad_mark", "UI/mark_ad.png", (466, 78), scale=0.6))
    offer.add(button("host_offer_open", "btn_open", (566, 46)))
    return s


def host_interstitial(env):
    s = Scene("host_interstitial.csb")
    s.root.add(layout("dim", (0, 0), (W, H), colour=P.UI_DIM, opacity=150))
    w, h = 600, 800
    card = s.root.add(node("host_offer_new_friends", (CX, CY), (w, h), anchor=(0.5, 0.5)))
    card.add(sprite("panel_back", "UI/panel_character.png", (w / 2, h / 2)))
    card.add(sprite("title_back", "UI/ribbon_title.png", (w / 2, h - 8)))
    card.add(text("title", "今日推荐", (w / 2, h - 4), 32, P.WHITE))
    card.add(sprite("ad_mark", "UI/mark_ad.png", (86, h - 62)))
    card.add(sprite("picture_back", "UI/frame_poster.png", (w / 2, 520)))
    card.add(image("picture", "img/background.jpg", (w / 2, 520), size=(500, 296)))
    for i, tag in enumerate((1002, 1001, 1005)):
        card.add(sprite("visitor_%d" % i, env.creature_thumb(tag), (180 + 120 * i, 440 + (12 if i == 1 else 0)),
                        scale=0.5))
    card.add(text("headline", "海边来了新朋友", (w / 2, 326), 34))
    card.add(sprite("text_back", "UI/frame_text.png", (w / 2, 222)))
    card.add(text("body", "摆上玩具、放好食物，稀有的祖鲁瓦也会来做客，还会留下贝壳哦。", (w / 2, 222), 24,
                  area=(400, 120)))
    card.add(button("host_offer_open", "btn_go", (w / 2, 88)))
    card.add(button("host_interstitial_close", "btn_close", (w - 30, h - 30)))
    s.timeline.pop_in("host_offer_new_friends", 0, 20)
    s.timeline.clip("show", 0, 20)
    return s


def host_offer_wall(env):
    s = Scene("host_offer_wall.csb")
    s.root.add(sprite("back", "UI/shop_back.png", (W / 2, H / 2)))
    head = s.root.add(node("header", (0, H - 150), (W, 150)))
    head.add(sprite("header_back", "UI/header_back.png", (W / 2, 75)))
    head.add(text("title", "更多好玩的", (W / 2, 92), 40, P.WHITE))
    head.add(button("host_offer_wall_close", "btn_close", (W - 56, 96)))
    s.root.add(text("note", "以下为推荐应用，下载免费", (W / 2, H - 190), 22, P.INK_SOFT))
    for i, (offer_id, name, line) in enumerate(OFFERS):
        row = s.root.add(node("host_offer_" + offer_id, (30, H - 390 - 170 * i), (580, 150)))
        row.add(sprite("row_back", "UI/offer_row.png", (290, 75)))
        row.add(sprite("icon", "UI/offer_icon_%s.png" % offer_id, (82, 75)))
        row.add(_left("name", name, (150, 98), 28))
        row.add(_left("line", line, (150, 52), 20, P.INK_SOFT))
        row.add(button("host_offer_open", "btn_free", (494, 75)))
    return s


def host_video(env):
    """The rewarded video: the terrace picture as the clip, a visitor swimming across it, the
    progress of the clip and its countdown; the close ends it early."""
    s = Scene("host_video.csb")
    s.root.add(layout("screen", (0, 0), (W, H), colour=(0, 0, 0)))
    clip = s.root.add(node("picture", (0, 388), (W, 380)))
    clip.add(image("scene", "img/background.jpg", (W / 2, 190), size=(W, 380)))
    swimmer = clip.add(node("host_video_swimmer", (-90, 70), (120, 120)))
    swimmer.add(sprite("visitor", env.creature_thumb(1003), (60, 60), scale=0.5))
    s.root.add(text("title", "祖鲁瓦的海边露台", (W / 2, 830), 36, P.WHITE))
    s.root.add(text("caption", "看完视频可以领取珍珠贝", (W / 2, 330), 26, P.WHITE))
    s.root.add(sprite("track", "UI/video_track.png", (W / 2, 262)))
    s.root.add(bar("host_video_progress", "UI/video_progress.png", (W / 2, 262), percent=0))
    s.root.add(text("host_video_countdown", "", (W / 2, 214), 24, P.WHITE))
    s.root.add(button("host_video_close", "btn_close", (W - 56, H - 70)))
    # The visitor swims across the clip and bobs on the waves, again and again.
    t = s.timeline
    for k in range(9):
        f = k * 30
        t.key("picture/host_video_swimmer", "position", f, (-90 + 100 * k, 70 + (10 if k % 2 else 0)))
    t.clip("swim", 0, 240)
    return s


def host_message(env):
    """The phone's alert: the title on the ribbon, the message on the paper, one OK."""
    s = Scene("host_message.csb")
    s.root.add(layout("dim", (0, 0), (W, H), colour=P.UI_DIM, opacity=140))
    w, h = 560, 420
    p = s.root.add(node("Panel", (CX, CY), (w, h), anchor=(0.5, 0.5)))
    p.add(sprite("panel_back", "UI/panel_common.png", (w / 2, h / 2)))
    p.add(sprite("title_back", "UI/ribbon_title.png", (w / 2, h - 8)))
    p.add(text("host_message_title", "", (w / 2, h - 4), 30, P.WHITE))
    p.add(sprite("text_back", "UI/frame_text.png", (w / 2, 232)))
    p.add(text("host_message_text", "", (w / 2, 232), 26, area=(420, 140)))
    p.add(button("host_message_ok", "btn_ok", (w / 2, 80)))
    return s


def scenes(env):
    return [host_banner(env), host_interstitial(env), host_offer_wall(env), host_video(env), host_message(env)]
