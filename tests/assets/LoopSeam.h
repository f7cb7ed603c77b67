#pragma once
// Whether a looping sound turns from its last sample to its first without a click, judged
// against the sound's own range: the step between the last and the first sample may be no
// larger than the largest step between neighbours inside it, and the loudness of the 10 ms on
// each side of the seam (RMS) must lie between its quietest and its loudest 10 ms elsewhere.
// "Inside" leaves out 50 ms at each end, so a fault at the seam (an MP3 frame of padding is 26 ms)
// cannot widen the range it is judged by.
//
//     auto problems = loopseam::problems(samples, 44100);   // one channel; empty: no click
//     auto f = loopseam::judge(before, after, inside, insideFrames, 44100);   // a seam in a stream

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace loopseam {

struct Figures {
    int seamStep = 0, largestStep = 0;
    double rmsBefore = 0, rmsAfter = 0, quietest = 0, loudest = 0;
};

inline double rms(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

// The figures of a seam: `before` and `after` the 10 ms on each side of it, `inside` the sound it
// is judged against.
inline Figures judge(const int16_t* before, const int16_t* after, const int16_t* inside, size_t insideFrames, int rate) {
    Figures f;
    const size_t edge = static_cast<size_t>(rate / 100);
    if (insideFrames < 2 * edge) return f;
    f.seamStep = std::abs(static_cast<int>(after[0]) - static_cast<int>(before[edge - 1]));
    for (size_t i = 0; i + 1 < insideFrames; ++i) f.largestStep = std::max(f.largestStep, std::abs(inside[i + 1] - inside[i]));
    f.rmsBefore = rms(before, edge);
    f.rmsAfter = rms(after, edge);
    f.quietest = 1e9;
    for (size_t i = 0; i + edge <= insideFrames; i += edge / 2) {
        const double r = rms(inside + i, edge);
        f.quietest = std::min(f.quietest, r);
        f.loudest = std::max(f.loudest, r);
    }
    return f;
}

// A loop's own seam: from its last sample to its first.
inline Figures figures(const std::vector<int16_t>& s, int rate) {
    const size_t edge = static_cast<size_t>(rate / 100), inside = static_cast<size_t>(rate / 20), n = s.size();
    if (n < 4 * inside) return Figures{};
    return judge(s.data() + n - edge, s.data(), s.data() + inside, n - 2 * inside, rate);
}

inline std::vector<std::string> problems(const Figures& f) {
    std::vector<std::string> p;
    char line[200];
    if (f.loudest == 0) return {"the sound is silent or shorter than 200 ms"};
    if (f.seamStep > f.largestStep) {
        std::snprintf(line, sizeof line, "the seam steps by %d, more than any two neighbours inside (%d)", f.seamStep, f.largestStep);
        p.push_back(line);
    }
    for (const auto& [side, value] : {std::pair<const char*, double>{"before", f.rmsBefore}, {"after", f.rmsAfter}})
        if (value < f.quietest || value > f.loudest) {
            std::snprintf(line, sizeof line, "the 10 ms %s the seam (RMS %.0f) lie outside the sound's own 10 ms range (%.0f to %.0f)",
                          side, value, f.quietest, f.loudest);
            p.push_back(line);
        }
    return p;
}

inline std::vector<std::string> problems(const std::vector<int16_t>& samples, int rate, Figures* out = nullptr) {
    const Figures f = figures(samples, rate);
    if (out) *out = f;
    return problems(f);
}

} // namespace loopseam
