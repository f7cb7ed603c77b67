"""The camera screen: the bar with the back and shot buttons (laid out 960 wide, the game
scales it to the window), the viewfinder frame with its resize handle and close button, the
focus target, and the three result popups (framed shot, screen shot, whole terrace)."""

from pipeline import palette as P
from pipeline.camera_art import (FRAME_H, FRAME_W, PHOTO_FRAME_H, PHOTO_FRAME_W, WIDE_H, WIDE_W)
from pipeline.popup_layout import CX, CY
from pipeline.scenefile import Scene, button, image, nested, node, sprite, text


def camera_csb():
    s = Scene("camera.csb", size=(960, 150))
    r = s.root
    r.add(sprite("bar", "UI/camera_bar.png", (480, 75)))
    r.add(button("Button_back", "btn_camera_back", (110, 72), scale=1.3))
    r.add(button("Button_sukusho_002", "btn_shot_screen", (560, 72), scale=1.3))
    r.add(button("Button_sukusho_001", "btn_shot_wide", (830, 72), scale=1.3))
    # the frame and a target as laid out in the editor; the game hides them and makes its own
    r.add(nested("camera_frame", "camera_frame.csb", (480, -300)))
    r.add(nested("taget", "taget.csb", (300, -300)))
    s.timeline.ends_at(0)
    return s


def camera_frame_csb():
    s = Scene("camera_frame.csb", size=(FRAME_W, FRAME_H), anchor=(0.5, 0.5))
    r = s.root
    r.add(sprite("frame_1", "UI/camera_frame.png", (FRAME_W / 2, FRAME_H / 2)))
    r.add(button("Button_change", "camera_change", (FRAME_W - 4, 4)))
    r.add(button("Button_cancel", "camera_cancel", (4, FRAME_H - 4)))
    s.timeline.ends_at(0)
    return s


def taget_csb():
    s = Scene("taget.csb", size=(130, 130), anchor=(0.5, 0.5))
    s.root.add(sprite("ring", "UI/camera_target.png", (65, 65)))
    s.timeline.keys("ring", "scale", [(0, 1.0), (30, 1.08), (60, 1.0)])
    return s


def _popup(file, pic, size, title):
    """A camera popup: the shared shape (root 640 x 1136, "Panel" in the middle, opening over
    0-20 and closing over 30-45) on a panel of the camera's own size."""
    w, h = size
    s = Scene(file)
    p = s.root.add(node("Panel", (CX, CY), (w, h), anchor=(0.5, 0.5)))
    p.add(sprite("panel_back", "UI/%s.png" % pic, (w / 2, h / 2)))
    p.add(sprite("title_back", "UI/ribbon_title.png", (w / 2, h - 8)))
    p.add(text("title", title, (w / 2, h - 4), 32, P.WHITE))
    p.add(button("button_close", "btn_close", (w - 30, h - 30)))
    s.timeline.pop_in("Panel", 0, 20)
    s.timeline.pop_out("Panel", 30, 45)
    return s, p, w, h


def _share_row(p, w, y, with_save=True):
    xs = (w / 2 - 182, w / 2, w / 2 + 182) if with_save else (w / 2 - 100, w / 2 + 100)
    names = (("button_save", "btn_save_photo"),) if with_save else ()
    names += (("button_twitter", "btn_twitter"), ("button_facebook", "btn_facebook"))
    for x, (name, pic) in zip(xs, names):
        p.add(button(name, pic, (x, y), scale=0.86))


def popup_camera_character():
    s, p, w, h = _popup("popup_camera_character.csb", "panel_camera", (600, 720), "拍到了！")
    p.add(sprite("frame_character_12", "UI/photo_mat.png", (w / 2, 420)))
    p.add(button("buttun_albumsave", "btn_album_save", (w / 2, 175)))
    _share_row(p, w, 82)
    return s


def popup_camera_height():
    s, p, w, h = _popup("popup_camera_height.csb", "panel_camera_tall", (560, 860), "截屏")
    p.add(image("Image_1", "UI/photo_mat_tall.png", (w / 2, 475), size=(340, 600)))
    p.add(image("sample_img", "img/transparent_image.png", (w / 2, 490), size=(300, 533)))
    _share_row(p, w, 82)
    return s


def popup_camera_width():
    s, p, w, h = _popup("popup_camera_width.csb", "panel_camera", (600, 720), "全景")
    p.add(image("Image_1", "UI/photo_mat_wide.png", (w / 2, 400), size=(WIDE_W, WIDE_H + 40)))
    p.add(image("sample_img", "img/transparent_image.png", (w / 2, 410), size=(WIDE_W - 40, WIDE_H)))
    _share_row(p, w, 82)
    return s


def scenes(env):
    return [camera_csb(), camera_frame_csb(), taget_csb(), popup_camera_character(), popup_camera_height(),
            popup_camera_width()]
