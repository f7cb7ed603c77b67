/*
 * Plays effects on SDL_mixer channels and music through its single music stream. An effect name is
 * resolved to a full path, decoded once into a cache, and started on a free channel; the caller
 * gets an id, which later calls translate back to a channel. The two vectors indexed by channel
 * must stay as long as the number of channels allocated. Music has one handle, replaced only after
 * its successor has loaded.
 */
#include "engine/audio/MixerAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 32;    // voices at once before the mixer grows
constexpr int kMostChannels = 256;

void report(const std::string& thing, const std::string& what) { Log::error("audio", thing, what); }

int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<MixerAudioPlayer> MixerAudioPlayer::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info("audio", std::string("no audio driver (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    // A missing MP3 decoder is reported but does not stop the opening, since other formats can
    // still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) report("mixer", std::string("no MP3 decoder: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info("audio", std::string("no sound device (") + Mix_GetError() + "), playing silently");
        // Undoes the steps already taken, so the silent fallback starts with no audio subsystem
        // held.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioPlayer> player(new MixerAudioPlayer());
    int channels = Mix_AllocateChannels(kFirstChannels);
    // Sized by what the mixer returned rather than by what was asked for, because every channel
    // index must fit both vectors.
    player->owner_.assign(channels, 0);
    player->gain_.assign(channels, 1.0f);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return player;
}

MixerAudioPlayer::~MixerAudioPlayer() {
    // Playback halts before the chunks and the music are freed, and both are freed while the
    // device is still open; SDL_mixer must not be asked to free them after closing.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& c : chunks_) Mix_FreeChunk(c.second);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- effects ------------------------------------------------------------------------------

Mix_Chunk* MixerAudioPlayer::chunk(const std::string& name) {
    // The cache key is the full path, so different names that resolve to one file share one
    // decoded chunk. A failed decode is not cached: the next call tries, and reports, again.
    std::string path = locate(name);
    if (path.empty()) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        report(name, std::string("cannot decode: ") + Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

bool MixerAudioPlayer::preloadEffect(const std::string& path) { return chunk(path) != nullptr; }

void MixerAudioPlayer::unloadEffect(const std::string& name) {
    auto it = chunks_.find(FileUtils::shared().findFullPath(name));
    if (it == chunks_.end()) return;
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch) {
        // A channel remembers its last chunk after the sound has ended, hence the test for playing
        // first.
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

int MixerAudioPlayer::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Channel -1 asks for any free one; the loop count is -1 for endless and 0 for a single pass.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With no channel free the pool doubles and the play is retried: 32, 64, 128, then 256, after
    // which the effect is dropped and 0 returned.
    if (ch < 0 && static_cast<int>(owner_.size()) < kMostChannels) {
        int channels = Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2);
        owner_.resize(channels, 0);
        gain_.resize(channels, 1.0f);
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0 || ch >= static_cast<int>(owner_.size())) {
        report(path, "every voice is busy, effect dropped");
        return 0;
    }
    int id = nextId_++;
    // Overwrites the id of the effect that used this channel before, so that old id no longer
    // finds any channel.
    owner_[ch] = id;
    gain_[ch] = clampVolume(gain);
    applyVolume(ch);
    // -1 is all left, 1 all right; the centre keeps both sides at full (and removes the effect).
    float p = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
    // Only the side away from the pan is lowered. A pan of 0.5 gives left 255 * 0.5 = 127.5,
    // rounded to 128, and right 255; a pan of -1 gives left 255 and right 0.
    Uint8 left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1.0f - p : 1.0f)));
    Uint8 right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1.0f + p : 1.0f)));
    Mix_SetPanning(ch, left, right);
    return id;
}

int MixerAudioPlayer::channelOf(int id) const {
    if (id <= 0) return -1;
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch) {
        // An ended effect still has its id in owner_, so the channel must also be active. A held
        // effect counts as active in SDL_mixer, which is how resumeEffect can find it.
        if (owner_[ch] == id) return Mix_Playing(ch) ? ch : -1;
    }
    return -1;
}

// With a master volume of 0.5 and a gain of 0.5 the channel gets 0.25 * 128 = 32. Keeping the gain
// apart lets the master change later without losing it.
void MixerAudioPlayer::applyVolume(int channel) { Mix_Volume(channel, mixerVolume(effectsVolume_ * gain_[channel])); }

void MixerAudioPlayer::pauseEffect(int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_Pause(ch);
}

void MixerAudioPlayer::resumeEffect(int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_Resume(ch);
}

void MixerAudioPlayer::stopEffect(int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioPlayer::pauseAllEffects() { Mix_Pause(-1); }
void MixerAudioPlayer::resumeAllEffects() { Mix_Resume(-1); }
void MixerAudioPlayer::stopAllEffects() { Mix_HaltChannel(-1); }

bool MixerAudioPlayer::isEffectPlaying(int id) const {
    int ch = channelOf(id);
    return ch >= 0 && !Mix_Paused(ch);
}

void MixerAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // Reapplied to every channel so that effects already sounding change at once; later ones pick
    // it up in playEffect.
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch) applyVolume(ch);
}

// --- music --------------------------------------------------------------------------------

bool MixerAudioPlayer::openMusic(const std::string& path) {
    // Compares the name as given, not the full path. The same name keeps the open handle and
    // leaves the playback alone.
    if (music_ && path == musicPath_) return true;
    std::string file = locate(path);
    if (file.empty()) return false;
    Mix_Music* m = Mix_LoadMUS(file.c_str());
    if (!m) {
        report(path, std::string("cannot open music: ") + Mix_GetError());
        return false;
    }
    // Reached only once the new file is open, so a missing or unreadable one leaves the current
    // music sounding. Preloading a different piece therefore also silences the current one.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = m;
    musicPath_ = path;
    return true;
}

bool MixerAudioPlayer::preloadBackgroundMusic(const std::string& path) { return openMusic(path); }

void MixerAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    if (!openMusic(path)) return;
    musicLoop_ = loop;
    // For music, unlike for channels, a count of 1 means one pass.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) report(path, std::string("cannot play music: ") + Mix_GetError());
}

void MixerAudioPlayer::stopBackgroundMusic(bool release) {
    Mix_HaltMusic();
    // Without release the handle and path stay, so rewindBackgroundMusic can start the piece
    // again.
    if (release && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void MixerAudioPlayer::pauseBackgroundMusic() {
    if (Mix_PlayingMusic()) Mix_PauseMusic();
}

void MixerAudioPlayer::resumeBackgroundMusic() { Mix_ResumeMusic(); }

// Starting again is the one rewind every decoder supports, and it also wakes music that ended.
void MixerAudioPlayer::rewindBackgroundMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_PlayMusic(music_, musicLoop_ ? -1 : 1);
}

// SDL_mixer reports paused music as playing, so both questions are needed.
bool MixerAudioPlayer::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void MixerAudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

} // namespace engine
