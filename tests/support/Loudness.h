#pragma once
// Loudness and true peak of 16-bit sound, measured with libebur128 (EBU R128), the way the
// asset pipeline measures (assets/pipeline/loudness.py):
//   - integratedLoudness: music, over the whole piece (LUFS);
//   - maxMomentaryLoudness: an effect, the loudest 400 ms window, the sound followed by 400 ms
//     of silence and measured every 5 ms (a 0.1 s tap has no integrated loudness);
//   - windowLoudness: one 400 ms window exactly (the momentary loudness at a moment of a mix);
//   - truePeakDb: the largest true peak of any channel (dBTP, 4x oversampling).
// Samples are interleaved; -inf (reported as -70 LUFS or below) for silence.
//
//     double lufs = testsupport::maxMomentaryLoudness(samples.data(), frames, 1, 44100);

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace testsupport {

struct Ebur128 {
    Ebur128(int channels, int rate, int mode) : state(ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate), mode)) {}
    ~Ebur128() { ebur128_destroy(&state); }
    Ebur128(const Ebur128&) = delete;
    Ebur128& operator=(const Ebur128&) = delete;
    ebur128_state* state;
};

inline double integratedLoudness(const int16_t* samples, size_t frames, int channels, int rate) {
    Ebur128 m(channels, rate, EBUR128_MODE_I);
    ebur128_add_frames_short(m.state, samples, frames);
    double out = -std::numeric_limits<double>::infinity();
    ebur128_loudness_global(m.state, &out);
    return out;
}

inline double maxMomentaryLoudness(const int16_t* samples, size_t frames, int channels, int rate) {
    Ebur128 m(channels, rate, EBUR128_MODE_M);
    std::vector<int16_t> padded(samples, samples + frames * static_cast<size_t>(channels));
    padded.resize(padded.size() + static_cast<size_t>(channels) * static_cast<size_t>(rate * 2 / 5), 0);
    const size_t total = padded.size() / static_cast<size_t>(channels), hop = static_cast<size_t>(rate / 200);
    double loudest = -std::numeric_limits<double>::infinity();
    for (size_t done = 0; done < total; done += hop) {
        const size_t n = std::min(hop, total - done);
        ebur128_add_frames_short(m.state, padded.data() + done * static_cast<size_t>(channels), n);
        double now = 0;
        if (ebur128_loudness_momentary(m.state, &now) == EBUR128_SUCCESS) loudest = std::max(loudest, now);
    }
    return loudest;
}

// The loudness of the 400 ms that start at frame `from` (fewer when the sound ends sooner).
inline double windowLoudness(const int16_t* samples, size_t frames, int channels, int rate, size_t from) {
    Ebur128 m(channels, rate, EBUR128_MODE_M);
    const size_t window = static_cast<size_t>(rate * 2 / 5);
    if (from >= frames) return -std::numeric_limits<double>::infinity();
    ebur128_add_frames_short(m.state, samples + from * static_cast<size_t>(channels), std::min(window, frames - from));
    double out = -std::numeric_limits<double>::infinity();
    ebur128_loudness_momentary(m.state, &out);
    return out;
}

inline double truePeakDb(const int16_t* samples, size_t frames, int channels, int rate) {
    Ebur128 m(channels, rate, EBUR128_MODE_TRUE_PEAK);
    ebur128_add_frames_short(m.state, samples, frames);
    double peak = 0;
    for (int c = 0; c < channels; ++c) {
        double p = 0;
        if (ebur128_true_peak(m.state, static_cast<unsigned>(c), &p) == EBUR128_SUCCESS) peak = std::max(peak, p);
    }
    return peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

} // namespace testsupport
