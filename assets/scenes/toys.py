"""The toys' scene files, one per toy of the master document (`file_path` + ".csb"), and the
special pairs (a creature with a file of its own at a toy).

Children, in drawing order: the toy's back layer "toy_back"; per creature spot k < the toy's
`exist_blubby_num` a node "chara_k" with the frame parts "chara_k_0", "chara_k_1" (image
views that receive the creature's sprite) and the tap area "Panel_k"; the front layer
"toy_front" where creatures sit inside the toy; and "thumbnail", the whole toy shown while no
creature visits, with its tap area "Panel_thumbnall". The timeline (looped by the terrace)
swaps the two frame parts and moves the creatures the way the toy is played with.
"""

from pipeline import master as master_doc
from pipeline import pictures, toy_art
from pipeline.pictures import FOOT, FRAME_H, FRAME_W, SPECIAL_H, SPECIAL_PAIRS, SPECIAL_W
from pipeline.scenefile import Scene, image, layout, node, sprite

LAST = 119
# how the creatures move at each kind of toy: (dx, dy) at the quarter beats of one bar
MOTION = {
    "hop": [(0, 0), (0, 10), (0, 0), (0, 4)],
    "bounce": [(0, 0), (0, 46), (0, 0), (0, 30)],
    "sway": [(-14, 4), (0, 0), (14, 4), (0, 0)],
    "rock": [(-6, 0), (0, 8), (6, 0), (0, 8)],
    "float": [(0, 0), (0, 6), (0, 0), (0, -4)],
    "still": [(0, 0), (0, 2), (0, 0), (0, 2)],
}
MOTION_OF = {2: "bounce", 13: "sway", 18: "sway", 20: "rock", 21: "bounce", 10: "float", 12: "float", 17: "float",
             24: "still", 25: "still", 26: "still", 27: "still", 11: "still", 3: "still"}


def _layer(name, toy_id, folder, which):
    w, h, margin = pictures.toy_layer_size(toy_id)
    return (image if name == "thumbnail" else sprite)(name, "%s/%s.png" % (folder, which), (0, 0),
                                                       anchor=(0.5, round(margin / h, 4)))


def _spot(k, spot, frames=("", "")):
    """A creature spot: the node, its two frame parts and its tap area."""
    x, y = spot
    w, h = (FRAME_W, FRAME_H) if not frames[0] else (SPECIAL_W, SPECIAL_H)
    n = node("chara_%d" % k, (x, y))
    for j in range(2):
        pic = frames[j] or "img/transparent_image.png"
        n.add(image("chara_%d_%d" % (k, j), pic, (-w / 2, -FOOT), anchor=(0, 0), visible=(j == 0)))
    n.add(layout("Panel_%d" % k, (-w / 2, -FOOT), (w, h), touch=True))
    return n


def _animate(t, toy_id, k, spot):
    moves = MOTION[MOTION_OF.get(toy_id, "hop")]
    phase = (k * 15) % 60          # each spot a beat behind the one before

    def at(f):
        dx, dy = moves[((f - phase) // 15) % 4]
        return (spot[0] + dx, spot[1] + dy)

    for f in range(0, LAST + 1, 15):
        t.key("chara_%d" % k, "position", f, at(f))
    t.key("chara_%d" % k, "position", LAST, at(LAST + 1))   # loops back onto frame 0
    # the two frame parts take turns, half a bar each
    for j in range(2):
        keys = [(f, ((f - phase) // 30) % 2 == j) for f in range(0, LAST + 1, 15)]
        t.keys("chara_%d/chara_%d_%d" % (k, k, j), "visible", keys)


def toy_scene(row, special=None):
    """The scene file of a toy; with special = (creature tag, file name) the pair's own file."""
    toy_id = int(row["id"])
    folder = master_doc.sheet_dir(row["plist_path"])
    count = max(1, int(row["exist_blubby_num"]))
    spots = toy_art.spots(toy_id, count)
    file = (special[1] if special else row["file_path"]) + ".csb"
    s = Scene(file, size=(0, 0), folder="Toy")
    r = s.root
    # the ball and the rope are in the special creature's own pictures
    if not (special and toy_id in (1, 2)):
        r.add(_layer("toy_back", toy_id, folder, "toy_back"))
    for k, spot in enumerate(spots):
        if special and k == 0:
            tag = special[0]
            frames = tuple("%s/special_%d_%d.png" % (folder, tag, j) for j in range(2))
            r.add(_spot(0, spot, frames))
        else:
            r.add(_spot(k, spot))
        _animate(s.timeline, toy_id, k, spot)
    if toy_id in toy_art.HAS_FRONT:
        r.add(_layer("toy_front", toy_id, folder, "toy_front"))
    w, h, margin = pictures.toy_layer_size(toy_id)
    thumb = r.add(_layer("thumbnail", toy_id, folder, "toy_whole"))
    thumb.add(layout("Panel_thumbnall", (0, 0), (w, h), touch=True))
    s.timeline.ends_at(LAST)
    return s


def scenes(env):
    if not env.master:
        return []
    out = [toy_scene(row) for row in env.master.toys]
    for (toy_tag, tag), file in sorted(SPECIAL_PAIRS.items()):
        row = env.master.toy(toy_tag - 2000)
        if row:
            out.append(toy_scene(row, (tag, file)))
    return out
