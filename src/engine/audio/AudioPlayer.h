#pragma once
// The audio player: short effects that overlap, each with an id, and one piece of background
// music. `shared()` opens the sound device on first use and falls back to silence when no
// device can be opened, so the game calls the same functions on every machine.
//
// Sounds are named like every other resource: through the search paths ("res/sound/se/
// se_01_tap.mp3") or by full path. A name found nowhere is reported once and plays nothing.
// Volumes are 0 to 1; values outside are clamped. An id of 0 names no effect: it is what
// playEffect returns when the file cannot be played, and every call taking it does nothing.

#include <memory>
#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // --- choosing the player --------------------------------------------------------------
    static AudioPlayer& shared();                          // the process's player (mixer, else silent)
    static void install(std::unique_ptr<AudioPlayer> p);   // replaces it (tests; nullptr: choose again)
    virtual const char* backendName() const = 0;           // "mixer" or "silent"

    // --- effects --------------------------------------------------------------------------
    virtual bool preloadEffect(const std::string& path) = 0;    // decodes and keeps it; false when it can't
    virtual void unloadEffect(const std::string& path) = 0;     // stops its voices and forgets it
    virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                           float pan = 0.0f, float gain = 1.0f) = 0;   // new id, 0 when it can't play
    virtual void pauseEffect(int id) = 0;                       // holds it where it is
    virtual void resumeEffect(int id) = 0;                      // goes on after pauseEffect
    virtual void stopEffect(int id) = 0;                        // ends it; the id is spent
    virtual void pauseAllEffects() = 0;                         // holds every effect sounding now
    virtual void resumeAllEffects() = 0;                        // goes on with every held effect
    virtual void stopAllEffects() = 0;                          // ends every effect
    virtual bool isEffectPlaying(int id) const = 0;             // sounding now (not held, not ended)
    virtual void setEffectsVolume(float volume) = 0;            // master volume of all effects, now and later
    virtual float effectsVolume() const = 0;                    // default 1

    // --- background music -----------------------------------------------------------------
    virtual bool preloadBackgroundMusic(const std::string& path) = 0;   // opens it without playing
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;  // replaces what plays
    virtual void stopBackgroundMusic(bool release = false) = 0;  // silence; release also closes the file
    virtual void pauseBackgroundMusic() = 0;                     // holds it where it is
    virtual void resumeBackgroundMusic() = 0;                    // goes on after pause
    virtual void rewindBackgroundMusic() = 0;                    // plays the last music again from its start
    virtual bool isBackgroundMusicPlaying() const = 0;           // sounding now (not paused, stopped or ended)
    virtual std::string backgroundMusicPath() const = 0;         // file last played or preloaded ("" when none)
    virtual void setBackgroundMusicVolume(float volume) = 0;     // 0 to 1
    virtual float backgroundMusicVolume() const = 0;             // default 1

protected:
    static float clampVolume(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    static std::string locate(const std::string& name);   // full path through the search paths; "" (reported) when nowhere
};

} // namespace engine
