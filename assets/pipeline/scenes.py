"""Writes every scene file of the game from the sources in assets/scenes/.

Each module there has `scenes(env)` returning Scene objects (pipeline/scenefile.py); env
carries the shipped master document, so that toy files, the food popup and the creature
cards are named and filled exactly as the data asks.
"""

import glob
import importlib.util
import os

from . import master as master_doc

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(os.path.dirname(HERE), "scenes")
CREDITS = os.path.join(os.path.dirname(HERE), "credits.json")   # the credits screen's list


class Env:
    def __init__(self, master_path):
        self.master = master_doc.Master(master_path) if master_path and os.path.exists(master_path) else None

    def creature_thumb(self, tag):
        """The creature's thumbnail as the game names it; the first creature's when unknown."""
        if self.master:
            for r in self.master.creatures:
                if 1000 + int(r["id"]) == tag:
                    return "thumb_blubby%s.png" % r["file_path"]
        return "img/transparent_image.png"


def modules():
    return sorted(glob.glob(os.path.join(SOURCES, "*.py")))


def sources():
    return modules() + [os.path.join(HERE, n) for n in ("scenes.py", "scenefile.py", "master.py", "palette.py",
                                                       "ui.py", "toy_art.py", "pictures.py", "creatures.py",
                                                       "popup_layout.py", "camera_art.py")] + [CREDITS]


def load(path):
    spec = importlib.util.spec_from_file_location("scene_" + os.path.basename(path)[:-3], path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def all_scenes(master_path):
    env = Env(master_path)
    out = []
    for path in modules():
        out.extend(load(path).scenes(env))
    return out


def build_all(res, master_path):
    for scene in all_scenes(master_path):
        scene.write(res)
