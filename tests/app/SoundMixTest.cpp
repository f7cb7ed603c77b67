// The game's loudest moments through its own mixer: the terrace music, then the camera shot, the
// food purchase and a tap, played by SoundManager in the order the screens play them and with the
// volumes it sets (playSE sets the shared effects volume as it plays), captured from SDL's disk
// audio driver. The mix never reaches full scale, and the tap stands out of the music.

#include "app/SoundManager.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"
#include "support/GameStore.h"
#include "support/Loudness.h"
#include "support/TempDir.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kRate = 44100, kChannels = 2;   // what the game's mixer opens

struct Moment {
    double second;                 // after the music started
    SoundManager::soundType sound;
};

// The camera's framed shot, the food bought in the shop, then a tap on a button.
const Moment kMoments[] = {{1.0, SoundManager::kCamera}, {1.8, SoundManager::kRegister}, {2.8, SoundManager::kTap}};
constexpr double kEnd = 3.4;

struct Capture {
    std::vector<int16_t> samples;   // interleaved stereo, as the driver wrote it
    size_t musicAt = 0;             // frame at which the music was started
    size_t tapAt = 0;               // frame at which the tap was played
    std::string error;
    size_t frames() const { return samples.size() / kChannels; }
};

size_t framesWritten(const std::string& file) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<size_t>(bytes) / (kChannels * sizeof(int16_t));
}

// The disk driver writes in real time, one mixer buffer at a time: waiting for its file to grow
// is waiting for the mix to reach a frame.
void waitFor(const std::string& file, size_t frame) {
    for (int i = 0; i < 5000 && framesWritten(file) < frame; ++i) SDL_Delay(2);
}

// Plays the music and, with effects, the moments through a new game mixer on the disk driver.
Capture play(const std::string& file, bool effects) {
    Capture c;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    engine::AudioPlayer::install(nullptr);   // chosen again: the mixer, on the disk driver
    if (std::string(engine::AudioPlayer::shared().backendName()) != "mixer") {
        c.error = "the game's mixer does not open on the disk driver";
        return c;
    }
    waitFor(file, kRate / 10);
    c.musicAt = framesWritten(file);
    SoundManager::getInstance()->playBGM();
    for (const Moment& m : kMoments) {
        waitFor(file, c.musicAt + static_cast<size_t>(m.second * kRate));
        if (!effects) continue;
        if (m.sound == SoundManager::kTap) c.tapAt = framesWritten(file);
        SoundManager::getInstance()->playSE(m.sound);
    }
    if (!effects) c.tapAt = c.musicAt + static_cast<size_t>(kMoments[2].second * kRate);
    waitFor(file, c.musicAt + static_cast<size_t>(kEnd * kRate));
    engine::AudioPlayer::install(nullptr);   // closes the device, which closes the file
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    c.samples.resize(bytes.size() / sizeof(int16_t));
    std::memcpy(c.samples.data(), bytes.data(), c.samples.size() * sizeof(int16_t));
    if (c.frames() < c.musicAt + static_cast<size_t>(kEnd * kRate)) c.error = "the capture is shorter than the moments";
    return c;
}

size_t samplesAtFullScale(const Capture& c) {
    size_t n = 0;
    for (int16_t s : c.samples) n += s == 32767 || s == -32768;
    return n;
}

// The momentary loudness (400 ms) around the tap: from 0.1 s before it was played, so the whole
// tap is inside whichever mixer buffer it began in.
double loudnessAroundTheTap(const Capture& c, size_t tapAt) {
    return testsupport::windowLoudness(c.samples.data(), c.frames(), kChannels, kRate, tapAt - kRate / 10);
}

class SoundMix : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.start().ok());
        engine::KeyValueStore::shared().reload();
        engine::FileUtils::shared().setResourceRoot(ZURURIVA_BINARY_DIR);   // the built res/
    }
    void TearDown() override {
        engine::AudioPlayer::install(nullptr);
        engine::FileUtils::shared().setSearchPaths({});
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    testsupport::GameStore store;
    testsupport::TempDir dir;
};

} // namespace

TEST_F(SoundMix, TheShotThePurchaseAndATapOverTheMusicNeverReachFullScaleAndTheTapIsHeard) {
    const Capture music = play(dir.file("music.raw"), false);
    ASSERT_TRUE(music.error.empty()) << music.error;
    const Capture mix = play(dir.file("mix.raw"), true);
    ASSERT_TRUE(mix.error.empty()) << mix.error;

    EXPECT_EQ(samplesAtFullScale(mix), 0u);
    const double peak = testsupport::truePeakDb(mix.samples.data(), mix.frames(), kChannels, kRate);
    EXPECT_LT(peak, 0.0);
    // The music at the moment of the tap: the same place in the piece, in the run without effects.
    const double musicThen = loudnessAroundTheTap(music, music.musicAt + (mix.tapAt - mix.musicAt));
    const double mixThen = loudnessAroundTheTap(mix, mix.tapAt);
    EXPECT_GT(musicThen, -45.0) << "the music should sound";
    EXPECT_GE(mixThen - musicThen, 3.0) << "the tap " << mixThen << " LUFS over the music's " << musicThen << " LUFS";
    std::printf("mix: true peak %.1f dBTP; around the tap %.1f LUFS, the music alone there %.1f LUFS (%+.1f dB)\n", peak, mixThen,
                musicThen, mixThen - musicThen);
}

// The same moments with a shutter made at 0 dBFS: the capture shows it at full scale.
TEST_F(SoundMix, AnEffectAtFullScaleIsCaught) {
    const std::string planted = dir.file("res/sound/se/se_08_camera.mp3");
    std::filesystem::create_directories(std::filesystem::path(planted).parent_path());
    const std::string make = "sox -q -n -r 44100 -c 1 '" + planted + "' synth 0.2 square 440 gain -n";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    engine::FileUtils::shared().addSearchPath(dir.path(), true);   // found before the built one
    const Capture mix = play(dir.file("mix.raw"), true);
    ASSERT_TRUE(mix.error.empty()) << mix.error;
    EXPECT_GT(samplesAtFullScale(mix), 0u);
}
