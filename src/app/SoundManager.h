#pragma once
// The game's sound effects and its one piece of background music, on the engine's audio
// player. Effects are picked by soundType, each with its file and volume; the player's
// switches for effects and music (`se_mode`, `bgm_mode` of `userSetting`) and the stored
// "SOUND_SWITCH" (default true, never written by the game) are honoured here.
// Paths are given without ".mp3"; they are found from the resource root.

#include <string>

class SoundManager {
public:
    enum soundType : int {
        kTap = 0,          // "se_01_tap", 0.6: nearly every button
        kCall1A = 1,       // "se_02_call1_a", 0.8
        kCall1B = 2,       // "se_03_call1_b", 1.0
        kCall2A = 3,       // "se_04_call2_a", 0.8
        kCall2B = 4,       // "se_05_call2_b", 1.0
        kStroke = 5,       // "se_06_stroke", 1.0
        kGift = 6,         // "se_07_gift", 1.0
        kCamera = 8,       // "se_08_camera", 1.0 (7 names no sound)
        kPopup = 9,        // "se_09_pop-up", 0.6
        kRegister = 10,    // "se_10_register", 1.0: buying
        kSet = 11,         // "se_11_set", 1.0: placing a toy
        kPage = 12,        // "se_12_page", 1.0: album pages
        kPicture = 13,     // "se_13_picture", 1.0: deleting a photo
    };

    static SoundManager* getInstance();   // created on first use, kept for the process

    // --- effects ---
    void playSE(soundType type);                          // the table's effect, then its volume; nothing for 7 or unknown
    int playEffect(const char* pathWithoutExtension, bool loop = false);  // pitch 1, pan 0, gain 1; the effect id (0: none, also with effects off)
    void setEffectVolume(float volume);
    void preloadEffect(const char* pathWithoutExtension);
    void removeLoadedSound(const char* pathWithoutExtension);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopEffect(int id);
    void stopAllEffect();                                 // pauses every effect (resumed on return)

    // --- music ---
    void playBGM();                                       // the terrace's music, looping at 0.7, once
    void playBackgroundMusic(const char* pathWithoutExtension, bool loop);  // records the path
    bool isBackgroundMusicPath(const std::string& path) const;   // the recorded path equals path
    void stopBackgroundMusic();                           // when playing; the music stays loaded
    bool isBackgroundMusic() const;                       // music is playing
    void pauseBackGroundMusic();                          // when playing
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    void preloadBackgroundMusic(const char* pathWithoutExtension);

    // The table itself: the file name ("se_01_tap") and volume of a type; null and 0 for 7 or unknown.
    static const char* effectName(soundType type);
    static float effectVolume(soundType type);

    static constexpr const char* kBgmPath = "res/sound/bgm/bgm_main_01_bpmdown";
    static constexpr float kBgmVolume = 0.7f;

private:
    SoundManager() = default;
    static bool soundSwitch();                            // "SOUND_SWITCH"
    static std::string file(const char* pathWithoutExtension);  // full path of the .mp3

    std::string backgroundMusicPath_;                     // last given to playBackgroundMusic
};
