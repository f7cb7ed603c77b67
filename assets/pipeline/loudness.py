"""Loudness and true peak of a sound, measured with libebur128 (EBU R128), for the pipeline's
normalising step. The same library measures the encoded files through the game's decoder in
the asset check (tests/support/Loudness.h); both measure the same way:

- music: its integrated loudness (LUFS);
- an effect: its largest momentary loudness (400 ms windows), the sound followed by 400 ms of
  silence and measured every 5 ms, because a 0.1 s tap has no integrated loudness;
- every sound: its true peak (dBTP, libebur128's 4x oversampling).
"""

import array
import ctypes
import math
import wave

_MODE_M = 1 << 0
_MODE_I = (1 << 2) | _MODE_M
_MODE_TRUE_PEAK = (1 << 5) | _MODE_M | (1 << 4)

_lib = None


def _ebur128():
    global _lib
    if _lib is None:
        lib = ctypes.CDLL("libebur128.so.1")   # libebur128-1, with libebur128-dev (scripts/setup)
        lib.ebur128_init.restype = ctypes.c_void_p
        lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
        lib.ebur128_add_frames_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]
        lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
        lib.ebur128_loudness_momentary.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
        lib.ebur128_true_peak.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(ctypes.c_double)]
        _lib = lib
    return _lib


def read_wav(path):
    """(rate, channels, samples as an array of 16-bit ints, interleaved)."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: 16-bit samples expected" % path)
        samples = array.array("h", w.readframes(w.getnframes()))
        return w.getframerate(), w.getnchannels(), samples


def _db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def measure(rate, channels, samples, kind):
    """(loudness in LUFS, true peak in dBTP): integrated for "music", else the largest momentary."""
    lib = _ebur128()
    st = ctypes.c_void_p(lib.ebur128_init(channels, rate, _MODE_I | _MODE_TRUE_PEAK))
    try:
        loudest = float("-inf")
        if kind == "music":
            buf = (ctypes.c_short * len(samples)).from_buffer(samples)
            lib.ebur128_add_frames_short(st, ctypes.addressof(buf), len(samples) // channels)
        else:
            padded = samples + array.array("h", bytes(2 * channels * int(0.4 * rate)))
            hop = int(0.005 * rate)
            buf = (ctypes.c_short * len(padded)).from_buffer(padded)
            frames = len(padded) // channels
            done = 0
            m = ctypes.c_double()
            while done < frames:
                n = min(hop, frames - done)
                lib.ebur128_add_frames_short(st, ctypes.addressof(buf) + 2 * channels * done, n)
                done += n
                lib.ebur128_loudness_momentary(st, ctypes.byref(m))
                loudest = max(loudest, m.value)
        if kind == "music":
            g = ctypes.c_double()
            lib.ebur128_loudness_global(st, ctypes.byref(g))
            loudest = g.value
        peak = 0.0
        for c in range(channels):
            p = ctypes.c_double()
            lib.ebur128_true_peak(st, c, ctypes.byref(p))
            peak = max(peak, p.value)
        return loudest, _db(peak)
    finally:
        lib.ebur128_destroy(ctypes.byref(st))


def measure_wav(path, kind):
    rate, channels, samples = read_wav(path)
    return measure(rate, channels, samples, kind)
