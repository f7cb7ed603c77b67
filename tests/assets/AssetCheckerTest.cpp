// The asset checker over the built res/: every name the game loads is there, with the nodes,
// types, frame ranges and clips the code looks up. A second group runs the checker on small
// broken fixtures to show that it catches each kind of fault.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include <cstdlib>
#include <string>

#include "assets/AssetChecker.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace {

// ZURURIVA_RES_DIR, when set and not empty, wins over the build directory. The result is the
// folder that holds res/, not res/ itself: SetUp() below adds "/res" to it.
std::string builtResRoot() {
    const char* root = std::getenv("ZURURIVA_RES_DIR");
    return root && *root ? root : ZURURIVA_BINARY_DIR;
}

// One indented line per problem, and an empty string for an empty list, ready to stream into a
// failed expectation.
std::string report(const assetcheck::Problems& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p + "\n";
    return out;
}

// Strict lookups: a picture a scene file names but res/ lacks fails the test through the
// engine's failure handler, next to the checker's own lines.
class ShippedAssets : public testsupport::EngineTest {
protected:
    // The base set-up runs first. GTEST_SKIP() returns from SetUp(), so without a res/ folder the
    // search paths are not set and the test body does not run: the tests then count as skipped,
    // not failed.
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::filesystem::is_directory(builtResRoot() + "/res")) GTEST_SKIP() << "res/ is not built";
        checker.useGameSearchPaths();
    }
    // Built with the fixture, before SetUp() runs, so it is constructed even when res/ turns out
    // to be absent. The built assets and the source tree are given as separate roots.
    assetcheck::AssetChecker checker{builtResRoot(), ZURURIVA_SOURCE_DIR};
};

TEST_F(ShippedAssets, EveryManifestSceneFileHasItsNodesFramesAndClips) {
    auto problems = checker.checkManifestScenes();
    EXPECT_TRUE(problems.empty()) << report(problems);
    EXPECT_TRUE(checker.problems().empty()) << report(checker.problems());
}

TEST_F(ShippedAssets, PicturesSoundsAndFontsResolveThroughTheSearchPaths) {
    auto problems = checker.checkNamedFiles();
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_F(ShippedAssets, EveryNameFromTheMasterDocumentResolves) {
    auto problems = checker.checkMasterNames();
    EXPECT_TRUE(problems.empty()) << report(problems);
    EXPECT_TRUE(checker.problems().empty()) << report(checker.problems());
}

// An empty problem list would also come from a scan that found no files. The names it hands back
// guard against that: at least 61 are needed to pass.
TEST_F(ShippedAssets, EveryShippedSceneFileBuildsAndItsTracksFindTheirNodes) {
    std::vector<std::string> names;
    auto problems = checker.checkEveryShippedSceneFile(&names);
    EXPECT_TRUE(problems.empty()) << report(problems);
    EXPECT_GT(names.size(), 60u);
}

// Decoded to the mixer's format (16-bit, 44.1 kHz, stereo): at least a minute long and loud enough
// to hear. Its loop point is MusicLoopTest's: the piece runs on through it, with no fade to a
// quiet edge (a fade would dip at every turn of the loop).
TEST_F(ShippedAssets, TheMusicLastsAMinuteAndCanBeHeard) {
    // The device is opened before the file is loaded because Mix_LoadWAV converts the sound to the
    // format of the open device, and the arithmetic below counts on that format.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    std::string path = engine::FileUtils::shared().fullPathForFilename("res/sound/bgm/bgm_main_01_bpmdown.mp3");
    Mix_Chunk* music = Mix_LoadWAV(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const auto* samples = reinterpret_cast<const Sint16*>(music->abuf);
    // alen is in bytes, so count is the number of 16-bit samples with both channels together.
    // Halving it gives stereo frames, and dividing by 44100 gives seconds: 60 seconds need 60 *
    // 44100 * 2 = 5,292,000 samples.
    size_t count = music->alen / sizeof(Sint16);
    EXPECT_GE(count / 2.0 / 44100.0, 60.0);
    // The peak of samples from (included) to to (excluded), cut off at count so that it cannot
    // read past the buffer. Widened to int, a sample of -32768 gives 32768, which a Sint16 cannot
    // hold.
    auto loudest = [&](size_t from, size_t to) {
        int m = 0;
        for (size_t i = from; i < to && i < count; ++i) m = std::max(m, std::abs(static_cast<int>(samples[i])));
        return m;
    };
    // Listens to the second quarter of the piece, so a soft opening does not decide the result.
    // 32767 / 8 is 4095 in whole numbers, so the peak must reach 4096, about an eighth of full
    // scale.
    EXPECT_GT(loudest(count / 4, count / 2), 32767 / 8) << "the music is too quiet to hear";
    Mix_FreeChunk(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- the checker itself, on fixtures with one fault each ------------------------------------

class CheckerFaults : public testsupport::EngineTest {
protected:
    // Replaces the failure handler after the base set-up, so that engine misses are collected in
    // engineMisses for a test to look at. The manifest asks for frames up to 45 and for a Button
    // directly under Panel, and the one picture it names is really written, so a fixture fails
    // just for what its test changes.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::setFailureHandler([this](const std::string& line) { engineMisses.push_back(line); });
        write("assets/manifest.json", R"({
          "search_paths": ["res"], "pictures": ["img/a.png"], "sounds": [], "music": [], "fonts": {},
          "scene_files": { "popup_x.csb": {
              "nodes": {"Panel": "Node", "Panel/button_ok": "Button", "Panel//text": "Text"},
              "frames": [[0, 20], [30, 45]], "clips": ["alert_show"], "runs_on": ["Panel"] } } })");
        testsupport::writePng(dir.file("res/img/a.png"), 4, 4);
        checker.useGameSearchPaths();
    }
    // Writes popup_x.csb anew. panelChildren is a comma-separated run of JSON objects without the
    // surrounding brackets, while timeline is a whole JSON object. The file keeps its name from
    // one fixture to the next, so the loader's cache has to be cleared or an earlier version could
    // be checked again.
    void popup(const std::string& panelChildren, const std::string& timeline) {
        write("res/popup_x.csb", R"({"root": {"type": "Node", "name": "popup", "size": [640, 1136], "children": [
            {"type": "Node", "name": "Panel", "children": [)" + panelChildren + R"(]}]}, "timeline": )" + timeline + "}");
        engine::SceneFileLoader::clearCache();
    }
    std::vector<std::string> engineMisses;
    // Both roots are the same temporary folder, since the fixture writes assets/manifest.json and
    // res/ side by side in it.
    assetcheck::AssetChecker checker{dir.path(), dir.path()};
};

// The text sits inside box, not directly under Panel, so the manifest's "Panel//text" has to reach
// deeper than a direct child.
const char* kGoodChildren = R"({"type": "Button", "name": "button_ok"},
    {"type": "Node", "name": "box", "children": [{"type": "Text", "name": "text"}]})";
// The last frame, 45, is exactly the end of the manifest's range 30 to 45, so the good file also
// tests that a range may end on the last frame.
const char* kGoodTimeline = R"({"lastFrame": 45, "clips": {"alert_show": [0, 15]},
    "tracks": [{"node": "Panel", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 20, "value": 255}]}]})";

// The second call to the checker builds the failure message; gtest evaluates it just when the
// expectation fails.
TEST_F(CheckerFaults, AGoodFilePasses) {
    popup(kGoodChildren, kGoodTimeline);
    EXPECT_TRUE(checker.checkManifestScenes().empty()) << report(checker.checkManifestScenes());
}

// Each case departs from the good pair and names a piece of the line it must produce. The match is
// a substring of the whole report, so further problems from the same fixture do not fail the case.
// For example, a last frame of 40 covers the range 0 to 20 but not 30 to 45.
TEST_F(CheckerFaults, EachFaultIsNamed) {
    struct Case { const char* fault; std::string children, timeline; const char* expected; };
    const Case cases[] = {
        {"missing node", R"({"type": "Node", "name": "box", "children": [{"type": "Text", "name": "text"}]})", kGoodTimeline,
         "node 'Panel/button_ok' not found"},
        {"wrong type", R"({"type": "Sprite", "name": "button_ok"}, {"type": "Text", "name": "text"})", kGoodTimeline,
         "node 'Panel/button_ok' is not a Button"},
        {"short timeline", kGoodChildren, R"({"lastFrame": 40, "clips": {"alert_show": [0, 15]}})",
         "frames 30 to 45 beyond the last frame 40"},
        {"missing clip", kGoodChildren, R"({"lastFrame": 45})", "no clip 'alert_show'"},
        {"track on a typo", kGoodChildren,
         R"({"lastFrame": 45, "clips": {"alert_show": [0, 15]}, "tracks": [{"node": "Panle/button_ko", "property": "opacity", "keys": [{"frame": 0, "value": 0}]}]})",
         "track of 'Panle/button_ko' finds no node"},
    };
    for (const auto& c : cases) {
        popup(c.children, c.timeline);
        std::string all = report(checker.checkManifestScenes());
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.fault << ":\n" << all;
    }
}

TEST_F(CheckerFaults, AMissingPictureOrSoundIsNamed) {
    write("assets/manifest.json", R"({"search_paths": ["res"], "pictures": ["img/a.png", "img/gone.png"],
        "sounds": ["res/sound/se/gone.mp3"], "music": [], "fonts": {}, "scene_files": {}})");
    // The fixture's checker was set up while the first manifest was in place, so the rewritten one
    // gets a checker of its own, with its search paths set afresh.
    assetcheck::AssetChecker fresh{dir.path(), dir.path()};
    fresh.useGameSearchPaths();
    std::string all = report(fresh.checkNamedFiles());
    EXPECT_NE(all.find("img/gone.png: not found"), std::string::npos) << all;
    EXPECT_NE(all.find("res/sound/se/gone.mp3: not found"), std::string::npos) << all;
}

// The returned problems are ignored here: what counts is that the engine itself reports the
// picture while the scene file is checked. The sprite is added to otherwise good children, so the
// first miss should be this one. The ASSERT comes before front(), which must not be called on an
// empty vector.
TEST_F(CheckerFaults, APictureAFileNamesButResLacksReachesTheEngineHandler) {
    popup(std::string(kGoodChildren) + R"(, {"type": "Sprite", "name": "s", "picture": "img/not_there.png"})", kGoodTimeline);
    checker.checkManifestScenes();
    ASSERT_FALSE(engineMisses.empty());
    EXPECT_NE(engineMisses.front().find("img/not_there.png"), std::string::npos) << engineMisses.front();
}

} // namespace
