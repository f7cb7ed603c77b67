#!/usr/bin/python3
"""Builds the game's resources (res/) from the sources in assets/.

    build.py --out DIR [--master setting-master.json] [--jobs N] [--force]

DIR receives res/ (the build puts it in the build tree: build/res). Work is split into jobs;
a job runs again only when one of its source files, its inputs or its outputs changed (its
stamp under res/.stamps/ records what it was built from), and jobs run in parallel.
Nothing in res/ is edited by hand: change the sources here and build again.
"""

import argparse
import hashlib
import json
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pipeline import master as master_doc  # noqa: E402


def src(*names):
    return [os.path.join(HERE, "pipeline", n) for n in names]


ART = src("palette.py", "paint.py")
CREATURE_ART = ART + src("creatures.py", "creature_art.py")
TOY_ART = CREATURE_ART + src("toy_art.py", "pictures.py", "master.py")


class Job:
    def __init__(self, name, deps, fn, args, outputs):
        self.name, self.deps, self.fn, self.args, self.outputs = name, deps, fn, args, outputs


# --- job functions (module level, so worker processes can run them) -----------------------

def run_background(res):
    from pipeline import background
    background.build(os.path.join(res, "img", "background.jpg"))


def run_silhouette(res):
    from pipeline import catalogue_art
    catalogue_art.build_silhouette(os.path.join(res, "img", "silhouette.png"))


def run_transparent(res):
    from pipeline import pictures
    pictures.transparent(os.path.join(res, "img", "transparent_image.png"))


def run_creature_thumbs(res, rows):
    from pipeline import pictures
    for row in rows:
        tag = 1000 + int(row["id"])
        pictures.creature_thumbnail(tag, os.path.join(res, "Object", "Blubby",
                                                      "thumb_blubby" + row["file_path"] + ".png"))


def run_toy(res, row, tags):
    from pipeline import pictures
    toy_id = int(row["id"])
    folder = os.path.join(res, "Toy", master_doc.sheet_dir(row["plist_path"]))
    pictures.toy_layers(toy_id, folder)
    pictures.toy_thumbnail(toy_id, os.path.join(res, row["thumbnail"]))
    pictures.toy_sheets(row, tags, os.path.join(res, "Toy"))


def run_specials(res, toys):
    from pipeline import pictures
    for (toy_tag, tag), scene in pictures.SPECIAL_PAIRS.items():
        row = toys.get(toy_tag - 2000)
        if row is None:
            continue
        folder = os.path.join(res, "Toy", master_doc.sheet_dir(row["plist_path"]))
        for j in range(2):
            pictures.special_picture(toy_tag, tag, j, os.path.join(folder, "special_%d_%d.png" % (tag, j)))


def run_foods(res, rows):
    from pipeline import pictures
    for row in rows:
        kind = int(row["id"])
        img = os.path.join(res, "img")
        pictures.food_picture(kind, os.path.join(img, "thumb_" + row["file_path"] + ".png"), True)
        pictures.food_picture(kind, os.path.join(img, "empty_" + row["file_path"] + ".png"), False)
        pictures.food_picture(kind, os.path.join(img, "thumb_food" + row["id"] + ".png"), True, size=160)
        pictures.sold_out_food(kind, os.path.join(img, "soldout_food" + row["id"] + ".png"))
    for j in range(2):
        pictures.mother_eating(j, os.path.join(res, "img", "food_mother_%d.png" % j))


def run_album_samples(res):
    from pipeline import pictures
    pictures.album_samples([os.path.join(res, "img", "album_tutorial_%d.png" % n) for n in (1, 2)])


def run_treasures(res, rows):
    from pipeline import pictures
    for row in rows:
        pictures.treasure_picture(row, os.path.join(res, row["file_path"]))


def run_expansions(res, rows):
    from pipeline import pictures
    pictures.expansion_pictures(rows, os.path.join(res, "img"))


def run_exchange(res):
    from pipeline import pictures
    for gold in (True, False):
        pictures.exchange_shells(gold, os.path.join(res, "img", "exchange_shell_%s.png" % ("gold" if gold else "normal")))


def run_ui(res, names):
    from pipeline import ui
    ui.build(names, os.path.join(res, "UI"))


def run_camera_art(res):
    from pipeline import camera_art
    camera_art.build(res)


def run_font(res, name, size):
    from pipeline import fonts
    fonts.build(name, size, os.path.join(res, "font"))


def run_effect(res, name):
    from pipeline import sounds
    sounds.build_effect(name, os.path.join(res, "sound", "se", name + ".mp3"))


def run_music(res, notes):
    from pipeline import sounds
    sounds.build_music(notes, os.path.join(res, "sound", "bgm", "bgm_main_01_bpmdown.mp3"))


def run_icon(res):
    from pipeline import icon
    icon.build(res)


def run_scenes(res, master_path):
    from pipeline import scenes
    scenes.build_all(res, master_path)


# --- the job list ---------------------------------------------------------------------

def jobs_for(res, master_path):
    from pipeline import fonts, icon, sounds, ui, scenes
    jobs = [
        Job("icon", src("icon.py") + [icon.SOURCE], run_icon, (res,), icon.outputs()),
        Job("background", ART + src("background.py"), run_background, (res,), ["img/background.jpg"]),
        Job("transparent", ART + src("pictures.py"), run_transparent, (res,), ["img/transparent_image.png"]),
        Job("exchange", ART + src("pictures.py"), run_exchange, (res,),
            ["img/exchange_shell_gold.png", "img/exchange_shell_normal.png"]),
        Job("silhouette", CREATURE_ART + src("ui.py", "catalogue_art.py"), run_silhouette, (res,), ["img/silhouette.png"]),
    ]
    names = sorted(ui.PICTURES)
    for i in range(0, len(names), 24):
        chunk = names[i:i + 24]
        jobs.append(Job("ui_%02d" % (i // 24), CREATURE_ART + src("ui.py", "catalogue_art.py"), run_ui, (res, chunk),
                        ["UI/" + n for n in chunk]))
    from pipeline import camera_art
    jobs.append(Job("camera_art", CREATURE_ART + src("ui.py", "camera_art.py"), run_camera_art, (res,),
                    camera_art.outputs()))
    for name, size in sorted(fonts.FONTS.items()):
        jobs.append(Job("font_" + name, ART + src("fonts.py"), run_font, (res, name, size),
                        ["font/%s.fnt" % name, "font/%s.png" % name]))
    sound_sources = src("sounds.py", "loudness.py") + [sounds.LEVELS_PATH]
    for name in sorted(sounds.EFFECTS):
        jobs.append(Job("se_" + name, sound_sources, run_effect, (res, name), ["sound/se/%s.mp3" % name]))
    notes = os.path.join(HERE, "sounds", "bgm_main_01_bpmdown.notes")
    jobs.append(Job("bgm", sound_sources + [notes], run_music, (res, notes),
                    ["sound/bgm/bgm_main_01_bpmdown.mp3"]))

    if master_path and os.path.exists(master_path):
        m = master_doc.Master(master_path)
        tags = m.creature_tags()
        rows = m.creatures
        for i in range(0, len(rows), 8):
            chunk = rows[i:i + 8]
            jobs.append(Job("thumbs_%02d" % (i // 8), CREATURE_ART + src("pictures.py"), run_creature_thumbs,
                            (res, chunk), ["Object/Blubby/thumb_blubby%s.png" % r["file_path"] for r in chunk]))
        for row in m.toys:
            d = master_doc.sheet_dir(row["plist_path"])
            jobs.append(Job("toy_" + row["id"], TOY_ART, run_toy, (res, row, tags),
                            [row["thumbnail"], "Toy/%s.plist" % row["plist_path"], "Toy/%s/toy_back.png" % d]
                            + ["Toy/%s/%d.png" % (d, t - 1001) for t in tags]))
        toys = {int(r["id"]): r for r in m.toys}
        jobs.append(Job("specials", TOY_ART, run_specials, (res, toys), []))
        jobs.append(Job("foods", CREATURE_ART + src("pictures.py", "ui.py"), run_foods, (res, m.foods),
                        ["img/thumb_%s.png" % r["file_path"] for r in m.foods]))
        jobs.append(Job("album_samples", CREATURE_ART + src("pictures.py", "background.py", "toy_art.py"), run_album_samples,
                        (res,), ["img/album_tutorial_1.png", "img/album_tutorial_2.png"]))
        jobs.append(Job("treasures", ART + src("pictures.py", "treasure_art.py", "creatures.py"), run_treasures,
                        (res, m.treasures), [r["file_path"] for r in m.treasures]))
        jobs.append(Job("expansions", ART + src("pictures.py", "background.py"), run_expansions,
                        (res, m.expansions), ["img/" + r["file_path"] for r in m.expansions]))
    jobs.append(Job("scenes", scenes.sources(), run_scenes, (res, master_path), ["main.csb"]))
    return jobs


# --- incremental, parallel running --------------------------------------------------------

_hash_cache = {}


def file_hash(path):
    if path not in _hash_cache:
        h = hashlib.sha1()
        try:
            with open(path, "rb") as f:
                h.update(f.read())
        except OSError:
            h.update(b"missing")
        _hash_cache[path] = h.hexdigest()
    return _hash_cache[path]


def job_key(job, extra):
    h = hashlib.sha1()
    for d in sorted(set(job.deps)):
        h.update(d.encode())
        h.update(file_hash(d).encode())
    h.update(json.dumps(job.args, sort_keys=True, default=str, ensure_ascii=False).encode())
    h.update(extra.encode())
    return h.hexdigest()


def stamp_path(res, job):
    return os.path.join(res, ".stamps", job.name)


def up_to_date(res, job, key):
    try:
        with open(stamp_path(res, job)) as f:
            if f.read().strip() != key:
                return False
    except OSError:
        return False
    return all(os.path.exists(os.path.join(res, o)) for o in job.outputs)


def _work(item):
    index, fn, args = item
    started = time.time()
    try:
        fn(*args)
        return index, None, time.time() - started
    except Exception as e:  # reported by the parent with the job's name
        import traceback
        return index, "%s\n%s" % (e, traceback.format_exc()), time.time() - started


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    ap.add_argument("--out", required=True, help="folder that receives res/")
    ap.add_argument("--master", default=os.path.join(HERE, "..", "server", "masterdata", "static",
                                                      "setting-master.json"))
    ap.add_argument("--jobs", type=int, default=0)
    ap.add_argument("--force", action="store_true")
    ap.add_argument("--quiet", action="store_true")
    opts = ap.parse_args()

    res = os.path.join(os.path.abspath(opts.out), "res")
    master_path = os.path.abspath(opts.master)
    os.makedirs(os.path.join(res, ".stamps"), exist_ok=True)
    extra = file_hash(master_path) + file_hash(os.path.abspath(__file__))
    jobs = jobs_for(res, master_path)
    todo = []
    for i, job in enumerate(jobs):
        key = job_key(job, extra)
        if opts.force or not up_to_date(res, job, key):
            todo.append((i, key))
    if not todo:
        if not opts.quiet:
            print("assets: res/ is up to date (%d jobs)" % len(jobs))
        return 0
    workers = opts.jobs or int(os.environ.get("JOBS", "0") or 0) or os.cpu_count() or 2
    workers = max(1, min(workers, len(todo)))
    started = time.time()
    failed = []
    # the slowest jobs (the music, the toys' sheets) start first
    weight = {"bgm": 0}
    todo.sort(key=lambda t: (weight.get(jobs[t[0]].name, 1), jobs[t[0]].name))
    keys = dict(todo)
    items = [(i, jobs[i].fn, jobs[i].args) for i, _ in todo]
    with multiprocessing.Pool(workers) as pool:
        for index, error, seconds in pool.imap_unordered(_work, items):
            job = jobs[index]
            if error:
                failed.append(job.name)
                sys.stderr.write("assets: %s failed: %s\n" % (job.name, error))
                continue
            with open(stamp_path(res, job), "w") as f:
                f.write(keys[index])
    if not opts.quiet:
        print("assets: built %d of %d jobs in %.1f s with %d workers"
              % (len(todo) - len(failed), len(jobs), time.time() - started, workers))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
