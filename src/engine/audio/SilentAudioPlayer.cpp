/*
 * Imitates a player with plain state and no device. Each accepted effect becomes a voice under a
 * new id and stays until it is stopped or unloaded, while its path is also appended to a list that
 * stopping does not shorten. Music is a path with a playing and a paused flag, and counts as
 * sounding only when the first is set and the second is not.
 */
#include "engine/audio/SilentAudioPlayer.h"

namespace engine {

// Silence still refuses a sound that is not there, so a missing file shows up in tests.
bool SilentAudioPlayer::readable(const std::string& name) { return !locate(name).empty(); }

bool SilentAudioPlayer::preloadEffect(const std::string& path) { return readable(path); }

void SilentAudioPlayer::unloadEffect(const std::string& path) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // erase returns the following iterator, which keeps the walk valid while entries are
        // removed. Paths are compared as they were given to playEffect.
        it = it->second.path == path ? voices_.erase(it) : std::next(it);
    }
}

int SilentAudioPlayer::playEffect(const std::string& path, bool, float, float, float) {
    // A refused sound uses up no id and is not recorded as played.
    if (!readable(path)) return 0;
    int id = nextId_++;
    voices_[id] = Voice{path, false};
    played_.push_back(path);
    return id;
}

void SilentAudioPlayer::pauseEffect(int id) {
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.paused = true;
}

void SilentAudioPlayer::resumeEffect(int id) {
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.paused = false;
}

void SilentAudioPlayer::stopEffect(int id) { voices_.erase(id); }

void SilentAudioPlayer::pauseAllEffects() {
    for (auto& v : voices_) v.second.paused = true;
}

void SilentAudioPlayer::resumeAllEffects() {
    for (auto& v : voices_) v.second.paused = false;
}

void SilentAudioPlayer::stopAllEffects() { voices_.clear(); }

bool SilentAudioPlayer::isEffectPlaying(int id) const {
    auto it = voices_.find(id);
    // Stopped and unknown ids are both absent from the map, so both answer false.
    return it != voices_.end() && !it->second.paused;
}

void SilentAudioPlayer::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

bool SilentAudioPlayer::preloadBackgroundMusic(const std::string& path) {
    if (!readable(path)) return false;
    // Another piece ends the current one, as in the mixer player; the same path leaves it playing.
    // This must precede the assignment below, because releasing clears musicPath_.
    if (path != musicPath_) stopBackgroundMusic(true);
    musicPath_ = path;
    return true;
}

void SilentAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    if (!readable(path)) return;
    musicPath_ = path;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudioPlayer::stopBackgroundMusic(bool release) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (release) musicPath_.clear();
}

void SilentAudioPlayer::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
}

void SilentAudioPlayer::resumeBackgroundMusic() { musicPaused_ = false; }

void SilentAudioPlayer::rewindBackgroundMusic() {
    // The path survives a stop without release, so stopped music starts again here; after a
    // release nothing happens.
    if (musicPath_.empty()) return;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudioPlayer::setBackgroundMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }

} // namespace engine
