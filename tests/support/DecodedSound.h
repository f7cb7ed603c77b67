#pragma once
// A sound file decoded the way the game decodes it: SDL_mixer (libmpg123 for MP3, gapless)
// through the game's own mixer, opened with the game's settings (MixerAudioPlayer::open: 44100 Hz,
// 16-bit, stereo). The mixer is opened for the decoding only (the dummy driver unless another is
// set), so call it while no other audio player of the process is open.
//
//     testsupport::DecodedSound music = testsupport::decodeWithGameMixer(path);
//     ASSERT_TRUE(music.ok) << music.error;   // music.samples: interleaved, music.channels per frame

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/MixerAudioPlayer.h"

namespace testsupport {

struct DecodedSound {
    bool ok = false;
    std::string error;
    int rate = 0, channels = 0;
    std::vector<int16_t> samples;   // interleaved
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // One channel of it (the sounds are mono: both channels hold the same samples).
    std::vector<int16_t> channel(int c) const {
        std::vector<int16_t> out(frames());
        for (size_t i = 0; i < out.size(); ++i) out[i] = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        return out;
    }
};

inline DecodedSound decodeWithGameMixer(const std::string& path) {
    DecodedSound out;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto mixer = engine::MixerAudioPlayer::open();
    if (!mixer) {
        out.error = "the game's mixer does not open";
        return out;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS) {
        out.error = "the mixer runs another sample format";
        return out;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        out.error = std::string("cannot decode ") + path + ": " + Mix_GetError();
        return out;
    }
    out.rate = rate;
    out.channels = channels;
    out.samples.resize(chunk->alen / sizeof(int16_t));
    std::memcpy(out.samples.data(), chunk->abuf, out.samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    out.ok = true;
    return out;
}

} // namespace testsupport
