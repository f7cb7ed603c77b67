"""The game's icon: one SVG drawing (assets/icon/zururiva.svg) rendered at every size a desktop
icon theme ("hicolor") asks for, so that the window and an installed package take the very
same pictures:

    res/icon/zururiva_<N>.png   for N in SIZES (the window takes the 128 one)
    res/icon/zururiva.svg       the drawing itself
"""

import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(os.path.dirname(HERE), "icon", "zururiva.svg")
SIZES = (16, 32, 48, 64, 128, 256, 512)
NAME = "zururiva"


def outputs():
    """The files the icon job writes, relative to res/."""
    return ["icon/%s_%d.png" % (NAME, n) for n in SIZES] + ["icon/%s.svg" % NAME]


def build(res):
    for n in SIZES:
        path = os.path.join(res, "icon", "%s_%d.png" % (NAME, n))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["rsvg-convert", "--width", str(n), "--height", str(n), "--format", "png",
                        "--output", path + ".tmp", SOURCE], check=True)
        os.replace(path + ".tmp", path)
    svg = os.path.join(res, "icon", NAME + ".svg")
    os.makedirs(os.path.dirname(svg), exist_ok=True)
    shutil.copyfile(SOURCE, svg + ".tmp")
    os.replace(svg + ".tmp", svg)
