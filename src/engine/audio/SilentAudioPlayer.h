#pragma once
// The audio player of machines without a sound device and of tests: it keeps the state a real
// player would have (ids, held effects, what music plays, volumes) and makes no sound. It
// remembers every effect it was asked to play, so tests can see what the game played.
// A silent effect has no length: it sounds until it is stopped.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"

namespace engine {

class SilentAudioPlayer : public AudioPlayer {
public:
    const char* backendName() const override { return "silent"; }

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    bool isEffectPlaying(int id) const override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    bool preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    std::string backgroundMusicPath() const override { return musicPath_; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

    // --- for tests ------------------------------------------------------------------------
    const std::vector<std::string>& playedEffects() const { return played_; }  // paths, in order
    bool musicLoops() const { return musicLoop_; }                             // loop flag of the last play

private:
    static bool readable(const std::string& name);
    struct Voice {
        std::string path;
        bool paused = false;
    };
    std::map<int, Voice> voices_;      // effects not yet stopped, by id
    std::vector<std::string> played_;
    int nextId_ = 1;
    float effectsVolume_ = 1.0f;       // the mixer's default: full volume
    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
};

} // namespace engine
