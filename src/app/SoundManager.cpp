/*
 * Turns a sound type or an extensionless path into a call on the shared audio player. Playing by
 * type looks up name and volume in a table, then goes through the same path-based call as other
 * effects; music has its own calls. The player's switches are tested when a sound starts or
 * resumes, so a changed setting does not by itself stop what is already running. The only state
 * kept here is the last music path; whether music is playing is asked of the audio player.
 */
#include "app/SoundManager.h"

#include "data/UserSettingDAO.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"


namespace {

struct Effect {
    const char* name;
    float volume;
};

// Indexed by soundType; 7 names no sound.
const Effect kEffects[] = {
    {"se_01_tap", 0.6f},      {"se_02_call1_a", 0.8f}, {"se_03_call1_b", 1.0f}, {"se_04_call2_a", 0.8f},
    {"se_05_call2_b", 1.0f},  {"se_06_stroke", 1.0f},  {"se_07_gift", 1.0f},    {nullptr, 0.0f},
    {"se_08_camera", 1.0f},   {"se_09_pop-up", 0.6f},  {"se_10_register", 1.0f}, {"se_11_set", 1.0f},
    {"se_12_page", 1.0f},     {"se_13_picture", 1.0f},
};

engine::AudioPlayer& audio() { return engine::AudioPlayer::shared(); }

// Null means no sound: a negative value, 7 with its nameless row, or anything from 14 on, since
// the table has 14 rows. Callers test for it before using the result.
const Effect* effectOf(SoundManager::soundType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(sizeof kEffects / sizeof kEffects[0]) || !kEffects[index].name) return nullptr;
    return &kEffects[index];
}

} // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager* instance = new SoundManager();
    return instance;
}

bool SoundManager::soundSwitch() { return engine::KeyValueStore::shared().getBoolForKey("SOUND_SWITCH", true); }

std::string SoundManager::file(const char* pathWithoutExtension) {
    const std::string name = std::string(pathWithoutExtension ? pathWithoutExtension : "") + ".mp3";
    const std::string found = engine::FileUtils::shared().findFullPath(name);
    // A file that is not found keeps its relative name with the extension, so the audio player
    // gets that name rather than an empty string.
    return found.empty() ? name : found;
}

const char* SoundManager::effectName(soundType type) { return effectOf(type) ? effectOf(type)->name : nullptr; }

float SoundManager::effectVolume(soundType type) { return effectOf(type) ? effectOf(type)->volume : 0.0f; }

void SoundManager::playSE(soundType type) {
    if (UserSettingDAO::getInstance()->getSEMode() == 0) return;
    const Effect* effect = effectOf(type);
    if (!effect) return;
    playEffect(("res/sound/se/" + std::string(effect->name)).c_str());
    // The effects volume belongs to the shared player, not to this one sound: kTap sets it to 0.6,
    // and playEffect() does not put it back.
    setEffectVolume(effect->volume);
}

int SoundManager::playEffect(const char* pathWithoutExtension, bool loop) {
    // The player's effects switch covers the effects played by file too (the share dialog's
    // buttons, the treasure's loop): with effects off the game makes no effect sound at all.
    if (!soundSwitch() || UserSettingDAO::getInstance()->getSEMode() == 0) return 0;
    return audio().playEffect(file(pathWithoutExtension), loop, 1.0f, 0.0f, 1.0f);
}

void SoundManager::setEffectVolume(float volume) { audio().setEffectsVolume(volume); }

void SoundManager::preloadEffect(const char* pathWithoutExtension) { audio().preloadEffect(file(pathWithoutExtension)); }

// Resolves the name as preloadEffect() and playEffect() do, so the same argument means the same
// file.
void SoundManager::removeLoadedSound(const char* pathWithoutExtension) {
    audio().unloadEffect(file(pathWithoutExtension));
}

void SoundManager::pauseEffect(int id) { audio().pauseEffect(id); }

void SoundManager::resumeEffect(int id) {
    if (!soundSwitch()) return;
    audio().resumeEffect(id);
}

void SoundManager::stopEffect(int id) { audio().stopEffect(id); }

void SoundManager::stopAllEffect() { audio().pauseAllEffects(); }

void SoundManager::playBGM() {
    if (UserSettingDAO::getInstance()->getBGMMode() == 0) return;
    // Any music counts, whatever its path, so a repeated call does not restart the track.
    if (isBackgroundMusic()) return;
    playBackgroundMusic(kBgmPath, true);
    setBackgroundMusicVolume(kBgmVolume);
}

void SoundManager::playBackgroundMusic(const char* pathWithoutExtension, bool loop) {
    if (!soundSwitch()) return;
    // Recorded only once the switch has let the call through, and without the extension. Stopping
    // does not clear it, so a matching path does not prove that music is playing.
    backgroundMusicPath_ = pathWithoutExtension ? pathWithoutExtension : "";
    audio().playBackgroundMusic(file(pathWithoutExtension), loop);
}

bool SoundManager::isBackgroundMusicPath(const std::string& path) const { return backgroundMusicPath_ == path; }

void SoundManager::stopBackgroundMusic() {
    if (isBackgroundMusic()) audio().stopBackgroundMusic(false);
}

bool SoundManager::isBackgroundMusic() const { return audio().isBackgroundMusicPlaying(); }

void SoundManager::pauseBackGroundMusic() {
    if (isBackgroundMusic()) audio().pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic() {
    if (!soundSwitch()) return;
    audio().resumeBackgroundMusic();
}

void SoundManager::rewindBackgroundMusic() { audio().rewindBackgroundMusic(); }

void SoundManager::setBackgroundMusicVolume(float volume) { audio().setBackgroundMusicVolume(volume); }

void SoundManager::preloadBackgroundMusic(const char* pathWithoutExtension) {
    audio().preloadBackgroundMusic(file(pathWithoutExtension));
}
