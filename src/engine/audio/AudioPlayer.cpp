/*
 * Holds the one player of the process, chosen on the first shared() call: the mixer if it opens,
 * else the silent one. Installing another destroys the previous player, so references obtained
 * earlier from shared() must not be kept.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/MixerAudioPlayer.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<AudioPlayer>& current() {
    static std::unique_ptr<AudioPlayer> player;
    return player;
}

} // namespace

AudioPlayer& AudioPlayer::shared() {
    auto& p = current();
    if (!p) {
        p = MixerAudioPlayer::open();
        if (!p) p = std::make_unique<SilentAudioPlayer>();
    }
    return *p;
}

std::string AudioPlayer::locate(const std::string& name) { return FileUtils::shared().fullPathForFilename(name); }

void AudioPlayer::install(std::unique_ptr<AudioPlayer> p) { current() = std::move(p); }

} // namespace engine
