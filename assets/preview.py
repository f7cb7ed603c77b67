#!/usr/bin/python3
"""A quick look at a scene file for the artist, without building the game:

    preview.py RES_DIR main.csb [--frame N] [--out main.png] [--size 640x1136]

Draws the file's tree (pictures, buttons, texts, labels, bars, layouts, nested files) at one
frame of its timeline, the way the game lays it out (y up, anchors, scale, rotation, opacity),
and saves a PNG. It is an approximation for checking layouts; the game's own renderer is what
the screenshot tests use.
"""

import argparse
import json
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SEARCH = ["", "Toy", "UI", "Object", "Object/Blubby", "Object/Camera"]


class Res:
    def __init__(self, root):
        self.root = root
        self.cache = {}

    def path(self, name):
        for s in SEARCH:
            p = os.path.join(self.root, s, name)
            if os.path.isfile(p):
                return p
        return None

    def picture(self, name):
        if name not in self.cache:
            p = self.path(name) if name else None
            self.cache[name] = Image.open(p).convert("RGBA") if p else None
        return self.cache[name]

    def scene(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return json.load(f)


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def translate(x, y):
    return [[1, 0, x], [0, 1, y], [0, 0, 1]]


def scale(sx, sy):
    return [[sx, 0, 0], [0, sy, 0], [0, 0, 1]]


def rotate(deg):
    a = -math.radians(deg)      # the game turns clockwise for positive degrees
    return [[math.cos(a), -math.sin(a), 0], [math.sin(a), math.cos(a), 0], [0, 0, 1]]


def invert(m):
    a, b, c = m[0]
    d, e, f = m[1]
    det = a * e - b * d
    return [[e / det, -b / det, (b * f - c * e) / det], [-d / det, a / det, (c * d - a * f) / det], [0, 0, 1]]


def text_image(s, size, colour, area, align):
    font = ImageFont.truetype(FONT, int(size))
    lines = []
    for para in s.split("\n"):
        if not area:
            lines.append(para)
            continue
        line = ""
        for ch in para:
            if font.getlength(line + ch) > area[0] and line:
                lines.append(line)
                line = ch
            else:
                line += ch
        lines.append(line)
    lh = int(size * 1.25)
    w = int(area[0]) if area else int(max([font.getlength(l) for l in lines] + [1])) + 2
    h = int(area[1]) if area else lh * len(lines)
    img = Image.new("RGBA", (max(1, w), max(1, h)), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    top = (h - lh * len(lines)) / 2 if area else 0
    for i, l in enumerate(lines):
        lw = font.getlength(l)
        x = {"left": 0, "right": w - lw}.get(align, (w - lw) / 2)
        d.text((x, top + i * lh), l, font=font, fill=tuple(colour) + (255,))
    return img


class Painter:
    def __init__(self, res, size):
        self.res = res
        self.w, self.h = size
        self.canvas = Image.new("RGBA", size, (90, 150, 180, 255))

    def blit(self, img, m, opacity):
        if img is None or opacity <= 0:
            return
        # picture pixel (u, v down) -> node space (u, h - v) -> world m -> screen (x, H - y)
        to_node = [[1, 0, 0], [0, -1, img.height], [0, 0, 1]]
        to_screen = [[1, 0, 0], [0, -1, self.h], [0, 0, 1]]
        full = mat_mul(to_screen, mat_mul(m, to_node))
        inv = invert(full)
        data = (inv[0][0], inv[0][1], inv[0][2], inv[1][0], inv[1][1], inv[1][2])
        layer = img.transform((self.w, self.h), Image.AFFINE, data, resample=Image.BILINEAR)
        if opacity < 255:
            layer.putalpha(layer.getchannel("A").point(lambda a: a * opacity // 255))
        self.canvas.alpha_composite(layer)

    def draw(self, n, parent_m, parent_opacity, anim, path):
        props = anim.get(path, {})
        if not props.get("visible", n.get("visible", True)):
            return
        kind = n.get("type", "Node")
        img = None
        if kind in ("Sprite", "ImageView"):
            img = self.res.picture(n.get("picture", ""))
        elif kind == "Button":
            img = self.res.picture(n.get("normal", ""))
        elif kind == "LoadingBar":
            img = self.res.picture(n.get("picture", ""))
            if img is not None:
                pct = n.get("percent", 100)
                crop = img.copy()
                cut = int(img.width * pct / 100)
                crop.paste((0, 0, 0, 0), (cut, 0, img.width, img.height))
                img = crop
        elif kind == "Text":
            img = text_image(n.get("text", ""), n.get("fontSize", 24), n.get("textColor", [255, 255, 255]),
                             n.get("area"), n.get("align", "left"))
        elif kind == "BitmapFontLabel":
            img = text_image(n.get("text", ""), 36, n.get("color", [255, 255, 255]), None, "center")
        elif kind == "Layout" and n.get("background") == "solid":
            w, h = n.get("size", [0, 0])
            img = Image.new("RGBA", (max(1, int(w)), max(1, int(h))),
                            tuple(n.get("backgroundColor", [255, 255, 255])) + (n.get("backgroundOpacity", 255),))
        if kind == "SceneFile":
            inner = self.res.scene(n["file"])["root"]
            merged = dict(inner)
            for k, v in n.items():
                if k not in ("type", "file"):
                    merged[k] = v
            merged["type"] = inner.get("type", "Node")
            merged["children"] = inner.get("children", [])
            n = merged
        size = n.get("size") or ([img.width, img.height] if img is not None else [0, 0])
        ax, ay = n.get("anchor", [0.5, 0.5] if kind not in ("Node", "Layout", "ScrollList", "SceneFile") else [0, 0])
        x, y = props.get("position", n.get("position", [0, 0]))
        sc = props.get("scale", n.get("scale", 1))
        sx, sy = (sc, sc) if not isinstance(sc, list) else sc
        rot = props.get("rotation", n.get("rotation", 0))
        opacity = parent_opacity * props.get("opacity", n.get("opacity", 255)) // 255
        m = mat_mul(parent_m, mat_mul(translate(x, y), mat_mul(rotate(rot), mat_mul(scale(sx, sy),
                                                                                  translate(-ax * size[0], -ay * size[1])))))
        self.blit(img, m, opacity)
        for c in n.get("children", []):
            self.draw(c, m, opacity, anim, path + "/" + c["name"] if path else c["name"])


def timeline_at(doc, frame):
    """Property values of every animated node at the frame (linear between keys, steps held)."""
    out = {}
    for tr in doc.get("timeline", {}).get("tracks", []):
        keys = tr["keys"]
        prev = keys[0]
        nxt = None
        for k in keys:
            if k["frame"] <= frame:
                prev = k
            elif nxt is None:
                nxt = k
        value = prev["value"]
        if nxt and tr["property"] not in ("visible", "picture") and prev["frame"] <= frame and prev.get("ease") != "step":
            t = (frame - prev["frame"]) / float(nxt["frame"] - prev["frame"])
            if isinstance(value, list):
                value = [a + (b - a) * t for a, b in zip(value, nxt["value"])]
            else:
                value = value + (nxt["value"] - value) * t
        out.setdefault(tr["node"], {})[tr["property"]] = value
    return out


def render(res_dir, file, frame=None, size=(640, 1136), offset=(0, 0)):
    res = Res(res_dir)
    doc = res.scene(file)
    anim = timeline_at(doc, frame) if frame is not None else {}
    p = Painter(res, size)
    p.draw(doc["root"], translate(*offset), 255, anim, "")
    return p.canvas


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("res")
    ap.add_argument("file")
    ap.add_argument("--frame", type=int)
    ap.add_argument("--out")
    ap.add_argument("--size", default="640x1136")
    ap.add_argument("--at", default="0,0", help="where the file's root sits")
    o = ap.parse_args()
    size = tuple(int(v) for v in o.size.split("x"))
    at = tuple(float(v) for v in o.at.split(","))
    render(o.res, o.file, o.frame, size, at).save(o.out or os.path.basename(o.file) + ".png")


if __name__ == "__main__":
    main()
