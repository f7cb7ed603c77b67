// Sound effects and music as the player's switches allow, on the silent player (which remembers
// what it was asked to play).

#include "app/SoundManager.h"
#include "data/UserSettingDAO.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"
#include "support/GameStore.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.start().ok());
        // Reloaded after the store has started, so that a SOUND_SWITCH left in memory by another
        // test does not silence this one.
        engine::KeyValueStore::shared().reload();
        // The silent player plays only files that are there: a resource root of stand-in files.
        for (const char* name : {"se_01_tap", "se_02_call1_a", "se_03_call1_b", "se_04_call2_a", "se_05_call2_b",
                                 "se_06_stroke", "se_07_gift", "se_08_camera", "se_09_pop-up", "se_10_register",
                                 "se_11_set", "se_12_page", "se_13_picture", "common_btn"})
            writeSound(std::string("res/sound/se/") + name + ".mp3");
        writeSound("res/sound/bgm/bgm_main_01_bpmdown.mp3");
        engine::FileUtils::shared().setResourceRoot(resources.path());
        auto silent = std::make_unique<engine::SilentAudioPlayer>();
        // The plain pointer is taken before the move. The installed player is owned by
        // AudioPlayer, so this pointer is valid only until TearDown installs nullptr.
        audio = silent.get();
        engine::AudioPlayer::install(std::move(silent));
    }
    void TearDown() override { engine::AudioPlayer::install(nullptr); }
    // Writes the switch into the settings row with id 1, as in "se_mode = 0".
    void setSwitch(const char* column, int on) {
        UserSettingDAO::getInstance()->updateData(std::string(column) + " = " + std::to_string(on), "id = 1");
    }
    // Gives the last effect's name without its folders, or "" when nothing was played. A path
    // without a slash comes back whole, because npos + 1 wraps to 0.
    std::string playedName() const {
        if (audio->playedEffects().empty()) return "";
        std::string p = audio->playedEffects().back();
        return p.substr(p.rfind('/') + 1);
    }

    void writeSound(const std::string& name) {
        // The folders must exist first, since an ofstream creates the file but not its parent
        // directories.
        std::filesystem::create_directories(std::filesystem::path(resources.file(name)).parent_path());
        std::ofstream(resources.file(name)) << "ID3";
    }

    testsupport::GameStore store;
    testsupport::TempDir resources;
    engine::SilentAudioPlayer* audio = nullptr;
};

} // namespace

TEST_F(Sound, EveryEffectPlaysItsFileAtItsVolume) {
    struct Case { int type; const char* file; float volume; };
    // The table goes from 6 to 8, because type 7 has no sound and is covered by the next test.
    const Case cases[] = {
        {0, "se_01_tap.mp3", 0.6f},      {1, "se_02_call1_a.mp3", 0.8f}, {2, "se_03_call1_b.mp3", 1.0f},
        {3, "se_04_call2_a.mp3", 0.8f},  {4, "se_05_call2_b.mp3", 1.0f}, {5, "se_06_stroke.mp3", 1.0f},
        {6, "se_07_gift.mp3", 1.0f},     {8, "se_08_camera.mp3", 1.0f},  {9, "se_09_pop-up.mp3", 0.6f},
        {10, "se_10_register.mp3", 1.0f}, {11, "se_11_set.mp3", 1.0f},   {12, "se_12_page.mp3", 1.0f},
        {13, "se_13_picture.mp3", 1.0f},
    };
    for (const auto& c : cases) {
        SoundManager::getInstance()->playSE(static_cast<SoundManager::soundType>(c.type));
        EXPECT_EQ(playedName(), c.file) << c.type;
        // The volume is one setting shared by all effects, and neighbouring rows often differ, so
        // an effect that failed to set its own would show the previous row's value.
        EXPECT_FLOAT_EQ(audio->effectsVolume(), c.volume) << c.type;
    }
    EXPECT_NE(audio->playedEffects().back().find("res/sound/se/"), std::string::npos);
}

TEST_F(Sound, NoSoundForSevenOrAnUnknownTypeAndTheVolumeStays) {
    SoundManager::getInstance()->playSE(SoundManager::kCall1B);
    // 7 lies inside the range but has no sound, -1 and 14 are the values just outside either end,
    // and 99 is far beyond. None may add to the one effect played above.
    for (int type : {7, -1, 14, 99}) SoundManager::getInstance()->playSE(static_cast<SoundManager::soundType>(type));
    EXPECT_EQ(audio->playedEffects().size(), 1u);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
    SoundManager::getInstance()->playSE(SoundManager::kTap);   // after 2, the tap sets 0.6
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.6f);
}

TEST_F(Sound, TheEffectsSwitchOffPlaysNothingAndLeavesTheVolume) {
    setSwitch("se_mode", 0);
    // A tap would set the volume to 0.6, so the 1.0 expected at the end shows that the switch is
    // consulted before the volume is touched.
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // effects played by file (the share dialog's buttons, the treasure's loop) are effects too
    EXPECT_EQ(SoundManager::getInstance()->playEffect("res/sound/se/common_btn"), 0);
    // The looping form must return 0 as well: no effect was started, so there is no id to stop
    // later.
    EXPECT_EQ(SoundManager::getInstance()->playEffect("res/sound/se/se_07_gift", true), 0);
    EXPECT_TRUE(audio->playedEffects().empty());
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
}

TEST_F(Sound, MusicStartsOnceLoopingAtItsVolumeAndOnlyWithItsSwitch) {
    // Called twice on purpose: the second call comes while the music already plays and must leave
    // it playing and looping.
    SoundManager::getInstance()->playBGM();
    SoundManager::getInstance()->playBGM();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_NE(audio->backgroundMusicPath().find("res/sound/bgm/bgm_main_01_bpmdown.mp3"), std::string::npos);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0.7f);
    EXPECT_TRUE(SoundManager::getInstance()->isBackgroundMusicPath(SoundManager::kBgmPath));

    // The music is stopped before the switch goes off, so the final check tests whether playBGM
    // starts it, not whether it halts music already running.
    SoundManager::getInstance()->stopBackgroundMusic();
    setSwitch("bgm_mode", 0);
    SoundManager::getInstance()->playBGM();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(Sound, TheStoredSoundSwitchSilencesPlayingAndResuming) {
    // This key lives apart from se_mode and bgm_mode, which stay on in this test, so the silence
    // below can only come from it.
    engine::KeyValueStore::shared().setBoolForKey("SOUND_SWITCH", false);
    EXPECT_EQ(SoundManager::getInstance()->playEffect("res/sound/se/common_btn"), 0);
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    SoundManager::getInstance()->playBGM();
    EXPECT_TRUE(audio->playedEffects().empty());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}
