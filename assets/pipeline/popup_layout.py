"""The shape every popup file shares: a 640 x 1136 root (the game names it "popup", centres it
and scales it to the window width) with the dialog in its "Panel", opening over frames 0 to 20
and closing over the given frames (0 to 20 and 30 to 45 unless told otherwise)."""

from . import palette as P
from .scenefile import Scene, node, sprite, text
from .ui import PANELS

CX, CY = 320, 568


def popup(file, panel_pic, title=None, close=(30, 45), panel_name="Panel", open=(0, 20)):
    w, h = PANELS[panel_pic]
    s = Scene(file)
    panel = s.root.add(node(panel_name, (CX, CY), (w, h), anchor=(0.5, 0.5)))
    panel.add(sprite("panel_back", "UI/%s.png" % panel_pic, (w / 2, h / 2)))
    if title:
        panel.add(sprite("title_back", "UI/ribbon_title.png", (w / 2, h - 8)))
        panel.add(text("title", title, (w / 2, h - 4), 32, P.WHITE))
    s.timeline.pop_in(panel_name, open[0], open[1])
    s.timeline.pop_out(panel_name, close[0], close[1])
    return s, panel, w, h
