"""Reads the shipped master document, so that every picture is named exactly as the game will
ask for it (creature `file_path`, toy `file_path`, `thumbnail` and `plist_path`, food
`file_path`, treasure `file_path`, expansion `file_path`)."""

import json


class Master:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        self.creatures = sorted(doc.get("blubby", []), key=lambda r: int(r["id"]))
        self.toys = sorted(doc.get("toy", []), key=lambda r: int(r["id"]))
        self.foods = sorted(doc.get("food", []), key=lambda r: int(r["id"]))
        self.treasures = sorted(doc.get("treasure", []), key=lambda r: int(r["id"]))
        self.expansions = sorted(doc.get("expandion", []), key=lambda r: int(r["id"]))

    def creature_tags(self):
        return [1000 + int(r["id"]) for r in self.creatures]

    def toy(self, toy_id):
        for r in self.toys:
            if int(r["id"]) == toy_id:
                return r
        return None


def sheet_dir(plist_path):
    """Folder of a toy's creature textures: `plist_path` up to its first "/"."""
    return plist_path.split("/", 1)[0]


def frame_names(toy_row, frames):
    """Frame names of a toy's sheet, numbered by their last digit as the game orders them."""
    return ["%s_%d" % (toy_row["file_path"], j) for j in range(frames)]
