#pragma once
// The loudness plan of the shipped sounds (assets/sounds/levels.json) checked on the built
// files as the game decodes them: each sound's loudness at its volume in the game within 1 LU
// of its kind's target, and its true peak at the loudest the game plays it under its kind's
// limit (levels.json says why those volumes). One row per sound, for the table assets/check
// prints.
//
//     auto rows = soundlevels::measureAll(resRoot, levelsJson);
//     auto problems = soundlevels::problems(rows);   // empty when every sound is within its plan

#include <picojson.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/DecodedSound.h"
#include "support/Loudness.h"

namespace soundlevels {

struct Row {
    std::string sound;           // as levels.json names it: "se/se_01_tap"
    std::string kind;            // "tap", "music", ...
    bool integrated = false;     // music: integrated loudness; effects: largest momentary
    double volume = 1, peakVolume = 1;
    double target = 0, limit = 0;
    double loudness = 0;         // at its volume (LUFS, one channel)
    double truePeak = 0;         // at its peak volume (dBTP)
    std::string error;           // a file that does not decode
};

inline double db(double v) { return 20 * std::log10(v); }

// The figures of one decoded sound (one channel) against its plan.
inline void measure(Row& row, const std::vector<int16_t>& mono, int rate) {
    const double level = row.integrated ? testsupport::integratedLoudness(mono.data(), mono.size(), 1, rate)
                                        : testsupport::maxMomentaryLoudness(mono.data(), mono.size(), 1, rate);
    row.loudness = level + db(row.volume);
    row.truePeak = testsupport::truePeakDb(mono.data(), mono.size(), 1, rate) + db(row.peakVolume);
}

// Every sound of levels.json, decoded from resRoot/res/sound/<name>.mp3 and measured. A broken
// levels.json gives one row with its error.
inline std::vector<Row> measureAll(const std::string& resRoot, const std::string& levelsJson) {
    picojson::value doc;
    const std::string error = picojson::parse(doc, levelsJson);
    if (!error.empty() || !doc.get("kinds").is<picojson::object>() || !doc.get("sounds").is<picojson::object>())
        return {Row{"levels.json", "", false, 1, 1, 0, 0, 0, 0, "not a table of kinds and sounds: " + error}};
    std::vector<Row> rows;
    for (const auto& [name, sound] : doc.get("sounds").get<picojson::object>()) {
        Row row;
        row.sound = name;
        row.kind = sound.get("kind").is<std::string>() ? sound.get("kind").get<std::string>() : "";
        const picojson::value& kind = doc.get("kinds").get(row.kind);
        if (!kind.is<picojson::object>() || !sound.get("volume").is<double>()) {
            row.error = "no kind \"" + row.kind + "\" or no volume";
            rows.push_back(row);
            continue;
        }
        row.integrated = kind.get("measure").to_str() == "integrated";
        row.volume = sound.get("volume").get<double>();
        row.peakVolume = kind.get("peak_at").to_str() == "own volume" ? row.volume : 1.0;
        row.target = kind.get("loudness").get<double>();
        row.limit = kind.get("peak").get<double>();
        const testsupport::DecodedSound decoded = testsupport::decodeWithGameMixer(resRoot + "/res/sound/" + name + ".mp3");
        if (!decoded.ok) row.error = decoded.error;
        else measure(row, decoded.channel(0), decoded.rate);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> problems(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    char line[256];
    for (const auto& r : rows) {
        if (!r.error.empty()) {
            out.push_back(r.sound + ": " + r.error);
            continue;
        }
        if (std::fabs(r.loudness - r.target) > 1.0) {
            std::snprintf(line, sizeof line, "%s: %.1f LUFS, more than 1 LU off its target of %.1f (%s)", r.sound.c_str(),
                          r.loudness, r.target, r.kind.c_str());
            out.push_back(line);
        }
        if (r.truePeak > r.limit) {
            std::snprintf(line, sizeof line, "%s: true peak %.1f dBTP, over its limit of %.1f (%s)", r.sound.c_str(), r.truePeak,
                          r.limit, r.kind.c_str());
            out.push_back(line);
        }
    }
    return out;
}

inline std::string table(const std::vector<Row>& rows) {
    std::string out = "file (res/sound/)              kind     volume  loudness (target)             true peak (limit)\n";
    char line[256];
    for (const auto& r : rows) {
        std::snprintf(line, sizeof line, "%-30s %-8s %4.2f    %6.1f LUFS (%5.1f, %s)  %6.1f dBTP (%5.1f at %.2f)\n",
                      (r.sound + ".mp3").c_str(), r.kind.c_str(), r.volume, r.loudness, r.target, r.integrated ? "integrated" : "momentary ",
                      r.truePeak, r.limit, r.peakVolume);
        out += line;
    }
    return out;
}

} // namespace soundlevels
