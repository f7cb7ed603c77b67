// The two audio players keep one contract: ids, held and stopped effects, volumes and music
// state behave the same whether a sound device exists or not.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/MixerAudioPlayer.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "support/TempDir.h"

using engine::AudioPlayer;

namespace {

// A short tone made the way the game's own sounds are made (sox, MP3).
std::string makeTone(const testsupport::TempDir& dir, const std::string& name, double seconds) {
    std::string path = dir.file(name);
    // Needs sox on the PATH. With -n there is no input file: synth makes a 440 Hz mono sine of the
    // given length, and sox picks the format from the .mp3 ending. The quotes keep a path with
    // spaces in one piece.
    std::string cmd = "sox -q -n -r 22050 -c 1 '" + path + "' synth " + std::to_string(seconds) + " sine 440";
    // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and this
    // function returns a string.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return path;
}

// One row of the parameterised suite: a label and a factory. Holding a factory instead of a player
// gives each test a fresh one, with no ids, volumes or music left from the test before.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<AudioPlayer>()> make;
};
// gtest finds this by argument-dependent lookup and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

std::unique_ptr<AudioPlayer> makeMixer() {
    // Must come before open(): SDL reads the variable when its audio starts. The dummy driver
    // needs no sound hardware, and the final 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return engine::MixerAudioPlayer::open();
}

class AudioContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        player = GetParam().make();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use player
        // without checking it again.
        ASSERT_NE(player, nullptr) << "the dummy audio driver should open";
        tone = makeTone(dir, "tone.mp3", 1.0);
        tune = makeTone(dir, "tune.mp3", 2.0);
    }
    // Members are destroyed in reverse order, so the player declared below goes before the
    // directory that holds its sound files. Keep dir first.
    testsupport::TempDir dir;
    std::unique_ptr<AudioPlayer> player;
    std::string tone, tune;
};

TEST_P(AudioContract, EffectsHaveIdsThatPauseResumeAndStop) {
    ASSERT_TRUE(player->preloadEffect(tone));
    // Both effects loop, so the one-second tone cannot run out between the checks and look like a
    // stop. They share a file but must get different ids, and pausing or stopping one must leave
    // the other playing.
    int a = player->playEffect(tone, true, 1.0f, -0.5f, 0.8f);
    int b = player->playEffect(tone, true, 1.3f, 0.5f, 1.0f);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(player->isEffectPlaying(a));

    player->pauseEffect(a);
    EXPECT_FALSE(player->isEffectPlaying(a));
    EXPECT_TRUE(player->isEffectPlaying(b));
    player->resumeEffect(a);
    EXPECT_TRUE(player->isEffectPlaying(a));

    player->stopEffect(a);
    EXPECT_FALSE(player->isEffectPlaying(a));
    player->resumeEffect(a);  // a spent id stays spent
    EXPECT_FALSE(player->isEffectPlaying(a));
    EXPECT_TRUE(player->isEffectPlaying(b));
}

TEST_P(AudioContract, AllEffectsPauseResumeAndStopTogether) {
    // There is no preload here: playEffect has to load the file itself when it is first used.
    int a = player->playEffect(tone, true, 1, 0, 1);
    int b = player->playEffect(tone, true, 1, 0, 1);
    player->pauseAllEffects();
    EXPECT_FALSE(player->isEffectPlaying(a));
    EXPECT_FALSE(player->isEffectPlaying(b));
    player->resumeAllEffects();
    EXPECT_TRUE(player->isEffectPlaying(a));
    EXPECT_TRUE(player->isEffectPlaying(b));
    player->stopAllEffects();
    EXPECT_FALSE(player->isEffectPlaying(a));
    EXPECT_FALSE(player->isEffectPlaying(b));
}

TEST_P(AudioContract, UnloadingAnEffectStopsItsVoices) {
    int a = player->playEffect(tone, true, 1, 0, 1);
    // The second effect plays another file, which shows that unloading is done by path: the tone's
    // voice stops and the tune's goes on.
    int b = player->playEffect(tune, true, 1, 0, 1);
    player->unloadEffect(tone);
    EXPECT_FALSE(player->isEffectPlaying(a));
    EXPECT_TRUE(player->isEffectPlaying(b));
    EXPECT_GT(player->playEffect(tone, false, 1, 0, 1), 0) << "an unloaded effect loads again on use";
}

TEST_P(AudioContract, MissingOrBrokenFilesPlayNothing) {
    engine::OptionalLookup expectedMisses;
    std::string broken = dir.file("broken.mp3");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a player opens it.
    std::ofstream(broken) << "not a sound at all";
    std::string missing = dir.file("missing.mp3");
    EXPECT_FALSE(player->preloadEffect(missing));
    // 0 is the id for "nothing was played", which is why successful plays are tested with > 0
    // throughout. The calls with id 0 below must be harmless.
    EXPECT_EQ(player->playEffect(missing, false, 1, 0, 1), 0);
    EXPECT_FALSE(player->isEffectPlaying(0));
    player->stopEffect(0);  // id 0 names nothing
    player->playBackgroundMusic(missing, true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    // Only the mixer is held to rejecting a file that exists but cannot be decoded. The failed
    // preload must be reported exactly once.
    if (std::string(player->backendName()) == "mixer") {
        engine::ExpectedError undecodable;
        EXPECT_FALSE(player->preloadEffect(broken));
        EXPECT_EQ(undecodable.count(), 1);
    }
}

TEST_P(AudioContract, VolumesAreClampedAndKept) {
    EXPECT_FLOAT_EQ(player->effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(player->backgroundMusicVolume(), 1.0f);
    // Values are clamped to 0..1: -0.2 gives 0 and 1.7 gives 1. The plain 0 comes straight after
    // the case that leaves 1, so a setter that ignored 0 would be caught.
    struct Case { float set, expect; } cases[] = {{0.6f, 0.6f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        player->setEffectsVolume(c.set);
        player->setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(player->effectsVolume(), c.expect) << c.set;
        EXPECT_FLOAT_EQ(player->backgroundMusicVolume(), c.expect) << c.set;
    }
}

TEST_P(AudioContract, MusicPlaysPausesResumesRewindsAndStops) {
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    // An empty path means that no music is held. The same value must come back after a stop with
    // release.
    EXPECT_EQ(player->backgroundMusicPath(), "");
    player->playBackgroundMusic(tune, true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->backgroundMusicPath(), tune);

    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());

    // The argument decides whether the music is released. With false the path stays and rewind can
    // start it again from the stopped state; with true the path is cleared and rewind does
    // nothing.
    player->stopBackgroundMusic(false);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->backgroundMusicPath(), tune) << "stopping without release keeps the music";
    player->rewindBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying()) << "rewind plays the kept music from its start";

    player->stopBackgroundMusic(true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->backgroundMusicPath(), "");
    player->rewindBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying()) << "nothing to rewind after release";
}

TEST_P(AudioContract, NewMusicReplacesTheOld) {
    player->playBackgroundMusic(tune, true);
    // The first music is not stopped by hand: starting another must replace it, and the path must
    // name the newer file.
    player->playBackgroundMusic(tone, false);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->backgroundMusicPath(), tone);
}

// The suite runs once for each backend. The last lambda makes the label the end of the test name,
// as in AudioContract.NewMusicReplacesTheOld/mixer, so labels must be unique and hold only
// characters gtest accepts in names.
INSTANTIATE_TEST_SUITE_P(Backends, AudioContract,
                         ::testing::Values(Backend{"silent", [] { return std::unique_ptr<AudioPlayer>(new engine::SilentAudioPlayer()); }},
                                           Backend{"mixer", makeMixer}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

// A spent id must never reach the effect that took its voice over.
TEST(MixerAudio, EndedEffectsIdNeverControlsTheNextEffectOnItsVoice) {
    testsupport::TempDir dir;
    std::string blip = makeTone(dir, "blip.mp3", 0.05);
    std::string hum = makeTone(dir, "hum.mp3", 1.0);
    auto mixer = makeMixer();
    ASSERT_NE(mixer, nullptr);
    int first = mixer->playEffect(blip, false, 1, 0, 1);
    ASSERT_GT(first, 0);
    // Waits at most 500 × 10 ms, or 5 seconds, for a 0.05 second blip, and leaves as soon as it
    // ends. The limit keeps a stuck effect from hanging the run; the check below then fails.
    for (int i = 0; i < 500 && mixer->isEffectPlaying(first); ++i) SDL_Delay(10);  // the device plays in real time
    ASSERT_FALSE(mixer->isEffectPlaying(first)) << "a short effect ends by itself";
    int second = mixer->playEffect(hum, true, 1, 0, 1);
    // If an id were just a voice number, the hum could receive the same id as the blip, and these
    // two calls would silence it.
    mixer->stopEffect(first);
    mixer->pauseEffect(first);
    EXPECT_TRUE(mixer->isEffectPlaying(second));
}

// --- choosing the backend -----------------------------------------------------------------

TEST(AudioPlayerChoice, DummyDeviceOpensTheMixer) {
    // This test and the next expect different backends from shared(), so each relies on the choice
    // being made after its own setenv.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_STREQ(AudioPlayer::shared().backendName(), "mixer");
}

TEST(AudioPlayerChoice, NoDeviceFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioPlayer& player = AudioPlayer::shared();
    EXPECT_STREQ(player.backendName(), "silent");
    testsupport::TempDir dir;
    std::string tone = makeTone(dir, "tone.mp3", 0.2);
    // The tone has to be a real file, since a missing one gives id 0 on the silent player too.
    EXPECT_GT(player.playEffect(tone), 0) << "the game goes on calling the same functions";
}

TEST(AudioPlayerChoice, InstalledPlayerIsShared) {
    auto silent = std::make_unique<engine::SilentAudioPlayer>();
    // install() takes ownership, so the plain pointer is kept to inspect the player afterwards. It
    // is valid only while that player exists.
    auto* raw = silent.get();
    AudioPlayer::install(std::move(silent));
    testsupport::TempDir dir;
    std::string tone = makeTone(dir, "tap.mp3", 0.2);
    AudioPlayer::shared().playEffect(tone);
    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(raw->playedEffects().size(), 1u);
    EXPECT_EQ(raw->playedEffects()[0], tone);
}

// --- the game's own sounds ------------------------------------------------------------------

TEST(AudioPlayerChoice, SoundsAreFoundThroughTheSearchPaths) {
    testsupport::TempDir dir;
    // The whole folder chain must exist before makeTone runs, as sox does not create directories.
    std::filesystem::create_directories(dir.path() + "/res/sound/se");
    makeTone(dir, "res/sound/se/se_01_tap.mp3", 0.2);
    engine::FileUtils::shared().setResourceRoot(dir.path());
    engine::FileUtils::shared().setSearchPaths({"res/Toy", ""});
    // Both players are built before the first pass. Elements of an initializer list are const and
    // a unique_ptr cannot be copied, so the loop has to bind by reference.
    for (auto& player : {makeMixer(), std::unique_ptr<AudioPlayer>(new engine::SilentAudioPlayer())}) {
        ASSERT_NE(player, nullptr);
        EXPECT_GT(player->playEffect("res/sound/se/se_01_tap.mp3"), 0) << player->backendName();
        player->playBackgroundMusic("res/sound/se/se_01_tap.mp3", true);
        EXPECT_TRUE(player->isBackgroundMusicPlaying()) << player->backendName();
    }
}

TEST(GameSounds, EveryShippedSoundDecodes) {
    const char* root = std::getenv("ZURURIVA_RES_DIR");
    // ZURURIVA_RES_DIR, read at run time, wins over the build directory fixed at compile time. If
    // neither leads to a res/sound folder, the test is skipped, not failed.
    std::filesystem::path sounds = std::filesystem::path(root ? root : ZURURIVA_BINARY_DIR) / "res" / "sound";
    if (!std::filesystem::is_directory(sounds)) GTEST_SKIP() << "no built sounds at " << sounds;
    auto mixer = makeMixer();
    ASSERT_NE(mixer, nullptr);
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        // The comparison is case-sensitive: a file ending in .MP3 is passed over and not counted.
        if (entry.path().extension() != ".mp3") continue;
        ++count;
        std::string path = entry.path().string();
        EXPECT_TRUE(mixer->preloadEffect(path)) << path << " decodes to its end";
        // The slashes on both sides match a folder called bgm, not a file name containing it. Such
        // files are tested twice, as an effect and as music.
        if (path.find("/bgm/") != std::string::npos) {
            EXPECT_TRUE(mixer->preloadBackgroundMusic(path)) << path << " opens as music";
        }
        mixer->unloadEffect(path);
    }
    // Without this count a folder with no MP3 files would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(count, 0) << "the sound folder holds no MP3 files";
}

} // namespace
