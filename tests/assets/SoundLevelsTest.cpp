// The shipped sounds keep their loudness plan (assets/sounds/levels.json): measured on the built
// files through the game's decoder, each within 1 LU of its kind's target and under its true-peak
// limit at the loudest the game plays it. assets/check prints the table.

#include <gtest/gtest.h>

#include "app/SoundManager.h"
#include "assets/SoundLevels.h"
#include "support/Files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>

namespace {

// The plan comes from the source tree and the sounds from the build tree, so an edited plan is
// judged at once against the sounds last built.
const std::string kLevels = std::string(ZURURIVA_SOURCE_DIR) + "/assets/sounds/levels.json";

std::string report(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p + "\n";
    return out;
}

// The parse error is dropped here. A test that must tell a broken plan from a good one asks
// measureAll, which returns the error as a row.
picojson::value levels() {
    picojson::value doc;
    picojson::parse(doc, testsupport::readFile(kLevels));
    return doc;
}

} // namespace

TEST(ShippedSounds, EverySoundIsWithinItsLoudnessTargetAndPeakLimit) {
    const auto rows = soundlevels::measureAll(ZURURIVA_BINARY_DIR, testsupport::readFile(kLevels));
    std::cout << soundlevels::table(rows);
    // problems() judges the rows it is given and cannot miss a sound that has none, so a plan that
    // has lost entries has to fail on the count. The table is printed first and is there to read
    // when this stops the test.
    ASSERT_GE(rows.size(), 16u);
    const auto problems = soundlevels::problems(rows);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// The plan speaks of the volumes the game really uses, and of every sound it ships.
TEST(ShippedSounds, TheLevelsKnowEverySoundAtTheGamesOwnVolume) {
    const picojson::value doc = levels();
    ASSERT_TRUE(doc.get("sounds").is<picojson::object>());
    const auto& sounds = doc.get("sounds").get<picojson::object>();
    // The enum is walked by number, and a value without a file name is skipped. A sound type
    // numbered above 13 is not looked at until this bound is raised.
    for (int type = 0; type <= 13; ++type) {
        const char* name = SoundManager::effectName(static_cast<SoundManager::soundType>(type));
        if (!name) continue;
        // The plan's keys carry the folder, the game's effect names do not: "se_01_tap" is looked
        // up as "se/se_01_tap".
        const auto it = sounds.find(std::string("se/") + name);
        ASSERT_NE(it, sounds.end()) << name << " has no level";
        // JSON keeps 0.6 as a double, which differs from the float 0.6f, so the plan's figure is
        // narrowed before the two are compared.
        EXPECT_FLOAT_EQ(static_cast<float>(it->second.get("volume").get<double>()),
                        SoundManager::effectVolume(static_cast<SoundManager::soundType>(type))) << name;
    }
    // Only the folder prefix is cut off. The plan's keys have no extension (measureAll adds
    // ".mp3"), so kBgmPath must have none either.
    const std::string music = std::string(SoundManager::kBgmPath).substr(std::string("res/sound/").size());
    ASSERT_TRUE(sounds.count(music));
    EXPECT_FLOAT_EQ(static_cast<float>(sounds.at(music).get("volume").get<double>()), SoundManager::kBgmVolume);
    std::set<std::string> shipped;
    for (const auto& f : std::filesystem::recursive_directory_iterator(std::string(ZURURIVA_BINARY_DIR) + "/res/sound"))
        if (f.path().extension() == ".mp3")
            shipped.insert(f.path().parent_path().filename().string() + "/" + f.path().stem().string());
    for (const auto& s : shipped) EXPECT_TRUE(sounds.count(s)) << s << " ships without a level";
    for (const auto& [s, _] : sounds) EXPECT_TRUE(shipped.count(s)) << s << " has a level but does not ship";
}

// The check itself: the shipped tap passes; the same tap 2 dB quieter, a tone at full scale and a
// kind that does not exist each fail with their line.
TEST(ShippedSounds, TheCheckCatchesASoundOffItsTargetOrOverItsLimit) {
    const auto tap = testsupport::decodeWithGameMixer(std::string(ZURURIVA_BINARY_DIR) + "/res/sound/se/se_01_tap.mp3");
    ASSERT_TRUE(tap.ok) << tap.error;
    // The samples are taken by value, so the decoded tap stays as it was. The factor is
    // 10^(dB/20): -2 dB gives about 0.794 and turns 10000 into 7943. The clamp comes before the
    // cast because a louder result may not fit 16 bits.
    auto scaled = [](std::vector<int16_t> s, double dB) {
        for (auto& v : s) v = static_cast<int16_t>(std::lround(std::clamp(v * std::pow(10.0, dB / 20), -32768.0, 32767.0)));
        return s;
    };
    std::vector<int16_t> fullScale(4410);
    for (size_t i = 0; i < fullScale.size(); ++i) fullScale[i] = static_cast<int16_t>(std::lround(32767 * std::sin(i * 0.3)));
    const picojson::value doc = levels();
    // integrated and peakVolume keep their defaults, so a planted row is measured by its largest
    // momentary loudness and its peak at full volume.
    auto rowFor = [&](const char* kindName, double volume) {
        const picojson::value& kind = doc.get("kinds").get(kindName);
        soundlevels::Row row;
        row.sound = "se/planted";
        row.kind = kindName;
        row.volume = volume;
        row.target = kind.get("loudness").get<double>();
        row.limit = kind.get("peak").get<double>();
        return row;
    };
    // The expected lines stand in the order problems() writes them, loudness before peak, since
    // they are compared by index.
    struct Case { const char* story; std::vector<int16_t> samples; std::vector<std::string> problems; };
    const Case cases[] = {
        {"the shipped tap", tap.channel(0), {}},
        {"the tap 2 dB quieter", scaled(tap.channel(0), -2.0), {"more than 1 LU off its target of -23.0 (tap)"}},
        {"a tone at full scale", fullScale,
         {"more than 1 LU off its target of -23.0 (tap)", "dBTP, over its limit of -6.0 (tap)"}},
    };
    for (const auto& c : cases) {
        // The volume of 0.6 adds about -4.4 dB to the loudness and nothing to the peak.
        soundlevels::Row row = rowFor("tap", 0.6);
        soundlevels::measure(row, c.samples, tap.rate);
        const auto problems = soundlevels::problems({row});
        ASSERT_EQ(problems.size(), c.problems.size()) << c.story << "\n" << report(problems);
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << c.story << ": " << problems[i];
    }
    // The unknown kind is reported before any decoding, so this row never depends on the sound
    // file.
    const auto broken = soundlevels::measureAll(ZURURIVA_BINARY_DIR, R"({"kinds":{},"sounds":{"se/se_01_tap":{"kind":"boom","volume":1}}})");
    ASSERT_EQ(soundlevels::problems(broken), std::vector<std::string>{"se/se_01_tap: no kind \"boom\" or no volume"});
}
