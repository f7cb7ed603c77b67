"""Sound effects synthesized with sox, the terrace music rendered from the note list in
assets/sounds/bgm_main_01_bpmdown.notes; each normalised to its kind's loudness
(assets/sounds/levels.json), then encoded to MP3 with lame.

Each effect is one sox command line (the arguments after the output file); read them as a
recipe: `synth` makes the tones, `fade` shapes them, `gain` the balance of its pieces. The level
the player hears is set afterwards by the normalising step, not by the recipe.
"""

import array
import json
import math
import os
import subprocess
import tempfile
import wave

from . import loudness

RATE = 44100

EFFECTS = {
    # the button tap: a soft wooden "tok"
    "se_01_tap": "synth 0.07 sine 1400-900 fade q 0.002 0.07 0.05 gain -7",
    # the creatures' calls: a rising "pyui" and a lower "muu"
    "se_02_call1_a": "synth 0.22 sine 620-1180 tremolo 28 40 fade q 0.01 0.22 0.08 gain -5",
    "se_03_call1_b": "synth 0.26 triangle 420-700 tremolo 18 30 fade q 0.01 0.26 0.1 gain -5",
    # happy after a play: two quick chirps
    "se_04_call2_a": "synth 0.12 sine 900-1500 : synth 0.16 sine 1100-1800 fade q 0.005 0.16 0.06 gain -5",
    "se_05_call2_b": "synth 0.14 triangle 600-900 : synth 0.18 triangle 700-1100 fade q 0.005 0.18 0.07 gain -5",
    # stroking: a soft brushing breath
    "se_06_stroke": "synth 0.34 pinknoise band 1800 1200 fade q 0.05 0.34 0.12 gain -4",
    # a gift: a rising sparkle of bells
    "se_07_gift": "synth 0.12 pluck C6 : synth 0.12 pluck E6 : synth 0.12 pluck G6 : synth 0.5 pluck C7 "
                  "fade q 0 0.5 0.3 reverb 30 gain -3",
    # the camera shutter
    "se_08_camera": "synth 0.03 whitenoise : synth 0.05 square 180 : synth 0.06 whitenoise "
                    "highpass 1500 fade q 0 0.06 0.04 gain -6",
    # a popup opening: a round "bwop"
    "se_09_pop-up": "synth 0.14 sine 280-880 fade q 0.005 0.14 0.06 gain -4",
    # buying: a two-bell till
    "se_10_register": "synth 0.1 pluck A6 : synth 0.45 pluck E7 fade q 0 0.45 0.3 reverb 20 gain -4",
    # putting a toy down: a soft thump and a ding
    "se_11_set": "synth 0.08 sine 220-110 : synth 0.35 pluck G6 fade q 0 0.35 0.25 gain -3",
    # turning an album page: a paper sweep
    "se_12_page": "synth 0.22 pinknoise sinc 1000-6000 fade q 0.04 0.22 0.12 gain -6",
    # deleting a photo: a falling swish
    "se_13_picture": "synth 0.25 whitenoise sinc 3000-800 fade q 0.02 0.25 0.12 gain -8",
    # the share dialog's buttons
    "common_btn": "synth 0.08 sine 1100-1600 fade q 0.002 0.08 0.05 gain -7",
    # the treasure twinkle, played in a loop while the treasure shows
    "planet_tap": "synth 0.3 pluck E6 : synth 0.3 pluck B6 : synth 0.3 pluck G#6 : synth 0.3 pluck E7 "
                  "fade q 0 1.2 0.02 reverb 40 gain -8",
}


LEVELS_PATH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "sounds", "levels.json")
with open(LEVELS_PATH, encoding="utf-8") as _f:
    LEVELS = json.load(_f)


def _run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _sox(args):
    """sox in its repeatable mode (-R): the same noise and dither on every build, so a sound and
    its measured peaks are the same from build to build."""
    _run(["sox", "-R"] + args)


def _encode(wav_path, mp3_path, kbps=96):
    """lame writes its tag with the encoder's delay and padding (the default), which the game's
    decoder (libmpg123, gapless) reads to trim them: the decoded sound has exactly the source's
    samples, so the music's loop point is where the source's is."""
    os.makedirs(os.path.dirname(mp3_path), exist_ok=True)
    tmp = mp3_path + ".tmp"
    _run(["lame", "--quiet", "-b", str(kbps), "--noreplaygain", wav_path, tmp])
    os.replace(tmp, mp3_path)


def level_of(name):
    """(kind's measure, loudness target at its volume, peak limit at its peak volume, volume,
    peak volume) of a sound named as in levels.json ("se/se_01_tap")."""
    sound = LEVELS["sounds"][name]
    kind = LEVELS["kinds"][sound["kind"]]
    peak_volume = sound["volume"] if kind["peak_at"] == "own volume" else 1.0
    return kind["measure"], kind["loudness"], kind["peak"], sound["volume"], peak_volume


def _db(v):
    return 20 * math.log10(v)


def normalise_and_encode(name, wav_path, mp3_path, kbps):
    """Brings the source to its kind's loudness (at its volume in the game) with one gain, encodes
    it, measures what the decoder gives back and corrects the gain for what the encoding changed
    (twice at most). Fails when the target cannot be met under the peak limit: the recipe then needs a
    softer attack or a longer body, not a limiter."""
    measure, target, limit, volume, peak_volume = level_of(name)
    kind = "music" if measure == "integrated" else "effect"
    level, _ = loudness.measure_wav(wav_path, kind)
    gain = target - (level + _db(volume))
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(3):
            normal = os.path.join(tmp, "normal.wav")
            _sox([wav_path, normal, "gain", "%.3f" % gain])
            _encode(normal, mp3_path, kbps)
            decoded = os.path.join(tmp, "decoded.wav")
            _run(["lame", "--quiet", "--decode", mp3_path, decoded])
            level, peak = loudness.measure_wav(decoded, kind)
            off = target - (level + _db(volume))
            if abs(off) < 0.2:
                break
            gain += off
        if peak + _db(peak_volume) > limit:
            raise RuntimeError("%s: %.1f LUFS needs a true peak of %.1f dBTP, over its limit of %.1f"
                               % (name, target, peak + _db(peak_volume), limit))


def build_effect(name, mp3_path):
    recipe = EFFECTS[name]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        # sox joins the pieces separated by ":" one after the other into the output
        pieces = [p.strip() for p in recipe.split(" : ")]
        parts = []
        for i, piece in enumerate(pieces):
            part = os.path.join(tmp, "p%d.wav" % i)
            _sox(["-n", "-r", str(RATE), "-c", "1", "-b", "16", part] + piece.split())
            parts.append(part)
        if len(parts) == 1:
            os.replace(parts[0], wav)
        else:
            _sox(parts + [wav])
        # every effect ends in a few milliseconds of silence, so it never stops on a click
        padded = os.path.join(tmp, name + "_pad.wav")
        _sox([wav, padded, "fade", "q", "0", "-0", "0.01", "pad", "0", "0.02"])
        normalise_and_encode("se/" + name, padded, mp3_path, kbps=96)


# --- the music --------------------------------------------------------------------------

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """"C5", "F#4", "Bb3" (or "=440.0", a frequency itself) to Hz."""
    if name.startswith("="):
        return float(name[1:])
    base = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + base
    return 440.0 * 2 ** ((midi - 69) / 12.0)


CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def _accompaniment(chord, start, beats):
    """Bass on the strong beats and soft strums on the off-beats of one bar."""
    root = chord[0] + ("#" if chord[1:2] == "#" else "")
    kind = chord[len(root):]
    base = note_freq(root + "3")
    steps = CHORDS[kind]
    notes = [("bass", start, 1.5, _shift(root + "2", 0), 0.5),
             ("bass", start + 2, 1.5, _shift(root + "2", 7), 0.42)]
    for off in range(beats):
        for k, step in enumerate(steps[:3]):
            notes.append(("pluck", start + off + 0.5 + k * 0.02, 0.4, _shift(root + "4", step), 0.13))
    return notes


def _shift(name, semitones):
    """The note `semitones` above name, as a frequency marker "=HZ"."""
    return "=%.3f" % (note_freq(name) * 2 ** (semitones / 12.0))


def read_notes(path):
    """The note list: a header line `tempo BPM bars BARS beats BEATS` and one line per note,
    `voice beat length pitch volume` (beats from 0; '#' starts a comment)."""
    tempo, bars, beats = 90, 16, 4
    notes = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "tempo":
                tempo, bars, beats = int(words[1]), int(words[3]), int(words[5])
                continue
            if words[0] == "chords":
                for bar, chord in enumerate(words[1:]):
                    notes.extend(_accompaniment(chord, bar * beats, beats))
                continue
            voice, beat, length, pitch = words[0], float(words[1]), float(words[2]), words[3]
            volume = float(words[4]) if len(words) > 4 else 0.5
            notes.append((voice, beat, length, pitch, volume))
    return tempo, bars, beats, notes


# Each voice: (attack s, decay per second, harmonics [(multiple, level)])
VOICES = {
    "marimba": (0.003, 7.0, [(1, 1.0), (4, 0.18), (10, 0.04)]),
    "pluck": (0.004, 4.5, [(1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08)]),
    "bass": (0.008, 3.0, [(1, 1.0), (2, 0.25)]),
    "bell": (0.002, 2.2, [(1, 1.0), (2.76, 0.3), (5.4, 0.1)]),
    "pad": (0.25, 0.6, [(1, 0.6), (2, 0.2), (3, 0.06)]),
}

MUSIC_RATE = 44100   # the game's mixer rate: the music plays without being resampled


def render_music(notes_path, wav_path):
    """Renders the note list into a loop: the piece's last notes ring on into its first
    beats (the buffer wraps), so its last sample leads into its first as any two neighbours do.
    No fade at the ends: a fade would be a dip at every turn of the loop."""
    tempo, bars, beats, notes = read_notes(notes_path)
    seconds_per_beat = 60.0 / tempo
    total = int(round(bars * beats * seconds_per_beat * MUSIC_RATE))
    buf = array.array("f", bytes(4 * total))
    for voice, beat, length, pitch, volume in notes:
        attack, decay, harmonics = VOICES[voice]
        freq = note_freq(pitch)
        start = int(beat * seconds_per_beat * MUSIC_RATE)
        dur = length * seconds_per_beat
        ring = dur + 1.2 / decay + 0.05
        n = int(ring * MUSIC_RATE)
        two_pi_f = [2 * math.pi * freq * m / MUSIC_RATE for m, _ in harmonics]
        levels = [lv for _, lv in harmonics]
        release_at = int(dur * MUSIC_RATE)
        for i in range(n):
            t = i / MUSIC_RATE
            env = min(1.0, t / attack) * math.exp(-decay * t)
            if i > release_at:
                env *= math.exp(-12.0 * (i - release_at) / MUSIC_RATE)
            if env < 0.0005 and t > attack:
                break
            s = 0.0
            for w, lv in zip(two_pi_f, levels):
                s += lv * math.sin(w * i)
            buf[(start + i) % total] += volume * env * s
    peak = max(1e-6, max(abs(v) for v in buf))
    scale = 0.82 / peak
    out = array.array("h", bytes(2 * total))
    for i in range(total):
        out[i] = int(max(-32767, min(32767, buf[i] * scale * 32767)))
    with wave.open(wav_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(MUSIC_RATE)
        w.writeframes(out.tobytes())
    return total / MUSIC_RATE


def build_music(notes_path, mp3_path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "bgm.wav")
        render_music(notes_path, wav)
        normalise_and_encode("bgm/bgm_main_01_bpmdown", wav, mp3_path, kbps=80)
