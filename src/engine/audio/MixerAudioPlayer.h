#pragma once
// The audio player on SDL2_mixer: effects are decoded once into memory and played on mixer
// channels, the music streams from its file. `open()` returns null when no sound device (or
// no mixer) can be opened; AudioPlayer::shared() then falls back to silence.
//
// Pitch is accepted and ignored: the mixer plays a sound at the speed it was recorded.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioPlayer : public AudioPlayer {
public:
    static std::unique_ptr<MixerAudioPlayer> open();   // null when no device opens
    ~MixerAudioPlayer() override;
    MixerAudioPlayer(const MixerAudioPlayer&) = delete;
    MixerAudioPlayer& operator=(const MixerAudioPlayer&) = delete;

    const char* backendName() const override { return "mixer"; }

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
    bool isBackgroundMusicPlaying() const override;
    std::string backgroundMusicPath() const override { return musicPath_; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

private:
    MixerAudioPlayer() = default;
    Mix_Chunk* chunk(const std::string& name);   // decoded effect, loaded on first use
    int channelOf(int id) const;                 // the channel still playing effect id, or -1
    void applyVolume(int channel);               // master volume times the voice's gain
    bool openMusic(const std::string& path);     // makes path the current music

    std::map<std::string, Mix_Chunk*> chunks_;   // by full path
    std::vector<int> owner_;                     // effect id per channel (0: none)
    std::vector<float> gain_;                    // gain per channel
    int nextId_ = 1;
    float effectsVolume_ = 1.0f;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
};

} // namespace engine
