"""The compact source form of scene files: small Python calls that build a node tree and its
timeline, written out in the game's JSON scene format (see "Scene files" in assets/README.md).

    s = Scene("popup_common.csb", size=(640, 1136))
    panel = s.root.add(node("Panel", (320, 568), (560, 420), anchor=(0.5, 0.5)))
    panel.add(sprite("back", "UI/panel_common.png", (280, 210)))
    panel.add(button("button_ok", "btn_ok", (420, 80)))
    s.timeline.pop_in("Panel", 0, 15)

Positions are in the parent's units with y up; anchors default as the engine's do (pictures
and widgets at their centre, plain nodes and layouts at their lower left corner).
"""

import json
import os

from . import palette as P


class N:
    def __init__(self, type_, name, **props):
        self.type = type_
        self.name = name
        self.props = {k: v for k, v in props.items() if v is not None}
        self.children = []

    def add(self, *children):
        for c in children:
            self.children.append(c)
        return children[0] if len(children) == 1 else children

    def find(self, name):
        if self.name == name:
            return self
        for c in self.children:
            f = c.find(name)
            if f:
                return f
        return None

    def walk(self, path=""):
        """Every node below this one with its path of names ("a/b/c"), this one as ""."""
        yield self, path
        for c in self.children:
            yield from c.walk(path + "/" + c.name if path else c.name)

    def to_json(self):
        out = {"type": self.type, "name": self.name}
        for k, v in self.props.items():
            out[k] = list(v) if isinstance(v, tuple) else v
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def _r(p):
    return [round(float(p[0]), 2), round(float(p[1]), 2)]


def node(name, pos=(0, 0), size=None, anchor=(0, 0), **kw):
    return N("Node", name, position=_r(pos), size=_r(size) if size else None, anchor=_r(anchor), **kw)


def sprite(name, picture, pos=(0, 0), anchor=(0.5, 0.5), **kw):
    return N("Sprite", name, picture=picture, position=_r(pos), anchor=_r(anchor), **kw)


def image(name, picture, pos=(0, 0), anchor=(0.5, 0.5), **kw):
    return N("ImageView", name, picture=picture, position=_r(pos), anchor=_r(anchor), **kw)


def button(name, base, pos=(0, 0), anchor=(0.5, 0.5), **kw):
    """A button of the UI kit: its normal, pressed and dimmed pictures are UI/<base>*.png."""
    return N("Button", name, normal="UI/%s.png" % base, pressed="UI/%s_pressed.png" % base,
             disabled="UI/%s_disabled.png" % base, position=_r(pos), anchor=_r(anchor),
             touchEnabled=kw.pop("touchEnabled", True), **kw)


def text(name, s, pos=(0, 0), size=26, colour=P.UI_TEXT, align="center", area=None, anchor=(0.5, 0.5),
         valign="center", **kw):
    return N("Text", name, text=s, fontSize=size, textColor=list(colour), align=align, vAlign=valign,
             area=_r(area) if area else None, position=_r(pos), anchor=_r(anchor), **kw)


def label(name, s, pos=(0, 0), font="number", colour=P.UI_TEXT, anchor=(0.5, 0.5), **kw):
    """A bitmap-font label (digits, "-", "%", "∞" and a few signs; see pipeline/fonts.py)."""
    return N("BitmapFontLabel", name, text=s, font="font/%s.fnt" % font, color=list(colour),
             position=_r(pos), anchor=_r(anchor), **kw)


def bar(name, picture, pos=(0, 0), percent=100, anchor=(0.5, 0.5), **kw):
    return N("LoadingBar", name, picture=picture, percent=percent, position=_r(pos), anchor=_r(anchor), **kw)


def layout(name, pos=(0, 0), size=(10, 10), anchor=(0, 0), touch=False, colour=None, opacity=None, **kw):
    props = dict(position=_r(pos), size=_r(size), anchor=_r(anchor), touchEnabled=touch)
    if colour is not None:
        props.update(background="solid", backgroundColor=list(colour), backgroundOpacity=opacity if opacity is not None else 255)
    props.update(kw)
    return N("Layout", name, **props)


def scroll(name, pos, size, anchor=(0, 0), **kw):
    return N("ScrollList", name, position=_r(pos), size=_r(size), anchor=_r(anchor), direction="vertical",
             clipping=True, touchEnabled=True, **kw)


def nested(name, file, pos=(0, 0), size=None, anchor=None, **kw):
    return N("SceneFile", name, file=file, position=_r(pos), size=_r(size) if size else None,
             anchor=_r(anchor) if anchor else None, **kw)


class Timeline:
    """Keyframes per node path and property, the last frame, and named clips."""

    def __init__(self):
        self.tracks = {}
        self.last = 0
        self.clips = {}

    def key(self, path, prop, frame, value, ease=None):
        keys = self.tracks.setdefault((path, prop), {})
        k = {"frame": int(frame), "value": list(value) if isinstance(value, tuple) else value}
        if ease:
            k["ease"] = ease
        keys[int(frame)] = k
        self.last = max(self.last, int(frame))
        return self

    def keys(self, path, prop, pairs, ease=None):
        for frame, value in pairs:
            self.key(path, prop, frame, value, ease)
        return self

    def ends_at(self, frame):
        self.last = max(self.last, frame)
        return self

    def clip(self, name, first, last):
        self.clips[name] = [first, last]
        self.last = max(self.last, last)
        return self

    # --- the common moves ---

    def pop_in(self, path, first, last, scale=1.0):
        """The popup opening: grows with a little overshoot and fades in."""
        mid = first + int((last - first) * 0.7)
        self.keys(path, "scale", [(first, 0.6 * scale), (mid, 1.06 * scale), (last, scale)])
        self.keys(path, "opacity", [(first, 0), (mid, 255), (last, 255)])
        return self

    def pop_out(self, path, first, last, scale=1.0):
        """The popup closing: shrinks and fades out (the code hides it at the last frame)."""
        mid = first + int((last - first) * 0.3)
        self.keys(path, "scale", [(first, scale), (mid, 1.05 * scale), (last, 0.6 * scale)])
        self.keys(path, "opacity", [(first, 255), (mid, 255), (last, 0)])
        return self

    def bob(self, path, first, last, base, height, cycles=1):
        """A soft up-and-down over [first, last], back at the start by the last frame."""
        n = 4 * cycles
        for i in range(n + 1):
            f = first + (last - first) * i // n
            dy = (0, height, 0, -height * 0.3)[i % 4]
            self.key(path, "position", f, (base[0], base[1] + dy))
        return self

    def to_json(self):
        tracks = []
        for (path, prop), keys in self.tracks.items():
            tracks.append({"node": path, "property": prop, "keys": [keys[f] for f in sorted(keys)]})
        out = {"lastFrame": self.last, "tracks": tracks}
        if self.clips:
            out["clips"] = self.clips
        return out


class Scene:
    def __init__(self, file, size=(640, 1136), folder="", root_name=None, anchor=(0, 0)):
        self.file = file
        self.folder = folder
        self.root = node(root_name or file[:-4], (0, 0), size, anchor)
        self.timeline = Timeline()

    def to_json(self):
        return {"format": "zururiva-scene", "root": self.root.to_json(), "timeline": self.timeline.to_json()}

    def write(self, res):
        text = json.dumps(self.to_json(), ensure_ascii=False, separators=(",", ":"))
        path = os.path.join(res, self.folder, self.file)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".tmp", path)
