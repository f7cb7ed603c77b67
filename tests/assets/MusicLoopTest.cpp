// The terrace music loops without a click: decoded as the game decodes it, it has exactly the
// samples the pipeline rendered (the encoder's delay and padding trimmed), and its last sample
// leads into its first as smoothly as any two neighbours inside it.

#include <gtest/gtest.h>

#include "assets/LoopSeam.h"
#include "engine/audio/MixerAudioPlayer.h"
#include "support/DecodedSound.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

const std::string kMusic = std::string(ZURURIVA_BINARY_DIR) + "/res/sound/bgm/bgm_main_01_bpmdown.mp3";

// The length of the loop the note list describes ("tempo 88 bars 24 beats 4"), in frames.
size_t framesOfTheNoteList(int rate) {
    std::istringstream in(testsupport::readFile(std::string(ZURURIVA_SOURCE_DIR) + "/assets/sounds/bgm_main_01_bpmdown.notes"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tempoWord, barsWord, beatsWord;
        double tempo = 0, bars = 0, beats = 0;
        if (words >> tempoWord >> tempo >> barsWord >> bars >> beatsWord >> beats && tempoWord == "tempo")
            return static_cast<size_t>(std::llround(bars * beats * 60.0 / tempo * rate));
    }
    return 0;
}

std::string report(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p + "\n";
    return out;
}

} // namespace

TEST(TerraceMusic, LoopsWithoutAClick) {
    const auto music = testsupport::decodeWithGameMixer(kMusic);
    ASSERT_TRUE(music.ok) << music.error;
    // No encoder delay at the start nor padding at the end: the loop is as long as its bars.
    EXPECT_EQ(music.frames(), framesOfTheNoteList(music.rate));
    for (int c = 0; c < music.channels; ++c) {
        loopseam::Figures f;
        const auto problems = loopseam::problems(music.channel(c), music.rate, &f);
        EXPECT_TRUE(problems.empty()) << "channel " << c << "\n" << report(problems);
        std::printf("seam step %d (largest inside %d); 10 ms RMS %.0f before, %.0f after (inside %.0f to %.0f)\n", f.seamStep,
                    f.largestStep, f.rmsBefore, f.rmsAfter, f.quietest, f.loudest);
    }
}

// The faults a loop gets at its seam: the encoder's padding left at the end (a gap of silence),
// its delay at the start, and a cut that jumps.
TEST(TerraceMusic, TheSeamCheckCatchesAGapAndAJump) {
    const auto music = testsupport::decodeWithGameMixer(kMusic);
    ASSERT_TRUE(music.ok) << music.error;
    const std::vector<int16_t> loop = music.channel(0);
    std::vector<int16_t> padded(loop);
    padded.insert(padded.end(), 1152, 0);   // one MP3 frame of padding
    std::vector<int16_t> delayed(1105, 0);  // lame's encoder delay before the first sample
    delayed.insert(delayed.end(), loop.begin(), loop.end());
    std::vector<int16_t> jump(loop);
    for (size_t i = 0; i < 20; ++i) jump[jump.size() - 1 - i] = static_cast<int16_t>(jump.front() > 0 ? -30000 : 30000);
    struct Case { const char* story; const std::vector<int16_t>& samples; const char* problem; };
    const Case cases[] = {
        {"the padding left at the end", padded, "the 10 ms before the seam"},
        {"the delay left at the start", delayed, "the 10 ms after the seam"},
        {"a cut that jumps", jump, "the seam steps by"},
    };
    for (const auto& c : cases) {
        const auto problems = loopseam::problems(c.samples, music.rate);
        ASSERT_FALSE(problems.empty()) << c.story;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.story << "\n" << report(problems);
    }
}

// The loop as the mixer plays it at the game's music volume, where the decoder starts the file
// again at its end: SDL's disk driver, told not to wait between buffers, writes a minute of
// music in a moment. The turn of the loop is judged against the first time through.
TEST(TerraceMusic, LoopsWithoutAClickAsTheMixerPlaysIt) {
    testsupport::TempDir dir;
    const std::string file = dir.file("loop.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    const size_t loop = framesOfTheNoteList(44100);
    {
        auto mixer = engine::MixerAudioPlayer::open();
        ASSERT_NE(mixer, nullptr);
        mixer->playBackgroundMusic(kMusic, true);
        mixer->setBackgroundMusicVolume(0.7f);
        std::error_code ec;
        for (int i = 0; i < 3000 && std::filesystem::file_size(file, ec) / 4 < loop + 20 * 44100; ++i) SDL_Delay(5);
    }
    unsetenv("SDL_DISKAUDIODELAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left(bytes.size() / 4);
    for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], bytes.data() + 4 * i, sizeof(int16_t));
    size_t start = 0;   // the music begins with its first sound (the piece's last notes ringing on)
    while (start < left.size() && left[start] == 0) ++start;
    const size_t edge = 441, inside = 2205, seam = start + loop;
    ASSERT_GT(left.size(), seam + inside) << "the capture should hold the loop and its next turn";
    const loopseam::Figures f = loopseam::judge(left.data() + seam - edge, left.data() + seam, left.data() + start + inside,
                                                loop - 2 * inside, 44100);
    const auto problems = loopseam::problems(f);
    EXPECT_TRUE(problems.empty()) << report(problems);
    // The second time through is the first again: the decoder started the file from its first sample.
    int largestDifference = 0;
    for (size_t i = 0; i < 44100; ++i) largestDifference = std::max(largestDifference, std::abs(left[seam + i] - left[start + i]));
    EXPECT_LE(largestDifference, 2);
    std::printf("played: seam step %d (largest inside %d); 10 ms RMS %.0f before, %.0f after (inside %.0f to %.0f)\n", f.seamStep,
                f.largestStep, f.rmsBefore, f.rmsAfter, f.quietest, f.loudest);
}
