// The resources: a clean build of res/ from assets/ on this machine's cores (next to its limit
// of 180 s), the size of the built res/ (limit 40 MB), and loading every file the terrace needs
// at expansion level 4 with 14 toys and five visitors on each, from empty engine caches
// (limit 300 ms).

#include "Targets.h"
#include "app/AppDelegate.h"

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/core/Node.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"

#include <benchmark/benchmark.h>
#include <picojson.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The environment variable wins over the compiled-in build folder. Unset and set-but-empty are
// treated alike, so both fall back to that folder.
std::string builtRoot() {
    const char* root = std::getenv("ZURURIVA_RES_DIR");
    return root && *root ? root : ZURURIVA_BINARY_DIR;
}

// Adds up the regular files below dir and returns units of 1024 * 1024 bytes. The error_code
// overloads keep a missing folder from throwing: the iterator then starts at its end and the
// result is 0.
double folderMegabytes(const fs::path& dir) {
    std::error_code ec;
    uintmax_t bytes = 0;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // rfind with position 0 matches only at the start of the name, so ".stamp" is left out
        // while "a.png" counts. Just the last path component is tested; an ordinary file inside a
        // dot-folder still counts.
        if (it->is_regular_file(ec) && it->path().filename().string().rfind(".", 0) != 0) bytes += it->file_size(ec);
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// --- a clean asset build --------------------------------------------------------------------

void BM_AssetsCleanBuild(benchmark::State& state) {
    fs::path out = fs::temp_directory_path() / "zururiva-bench-assets";
    // hardware_concurrency may return 0 when the count is unknown; the build then gets one job.
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::string cmd = "/usr/bin/python3 " + std::string(ZURURIVA_SOURCE_DIR) + "/assets/build.py --quiet --force --jobs " +
                      std::to_string(cores) + " --out " + out.string();
    double seconds = 0;
    for (auto _ : state) {
        // Whatever an earlier run left must go before the clock starts, or the build would not be
        // from nothing. The deletion is not part of the reported seconds.
        fs::remove_all(out);
        auto start = Clock::now();
        int rc = std::system(cmd.c_str());
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (rc != 0) bench::fail(state, "the asset build failed");
    }
    state.counters["seconds"] = seconds;
    bench::reportTarget("assets_build_s", seconds, "s", "target < 180");
    // The size has to be taken before the folder is deleted below.
    bench::reportTarget("assets_res_mb", folderMegabytes(out / "res"), "MB", "target < 40");
    fs::remove_all(out);
}
BENCHMARK(BM_AssetsCleanBuild)->Iterations(1)->Unit(benchmark::kSecond);

// --- the terrace's files from cold caches ---------------------------------------------------

struct TerraceFiles {
    std::vector<std::string> scenes;   // the screen, its popups, the bowl and 14 toys
    std::vector<std::string> pictures;
    std::vector<std::pair<std::string, std::string>> sheets;   // plist, texture: five visitors per toy
};

// Joins a fixed list of screen files with names read from the master data: two pictures of the
// first food, and the scene and sheets of the first 14 toys of size "1". If the document can't be
// read or parsed, only the fixed lists come back.
TerraceFiles terraceAtLevelFour() {
    TerraceFiles f;
    f.scenes = {"main.csb", "banner_back.csb", "popup_common.csb", "popup_common_tv.csb", "popup_character.csb",
                "popup_food_001.csb", "popup_food_002.csb", "popup_treasure_get.csb", "popup_shellget.csb",
                "popup_shellget_frame.csb", "main_food_001.csb"};
    f.pictures = {"img/background.jpg", "img/transparent_image.png"};
    std::ifstream in(std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json");
    std::stringstream ss;
    ss << in.rdbuf();
    picojson::value doc;
    // parse returns its error text, so an empty result means success.
    if (!picojson::parse(doc, ss.str()).empty() || !doc.is<picojson::object>()) return f;
    const auto& o = doc.get<picojson::object>();
    const auto& toys = o.at("toy").get<picojson::array>();
    const auto& foods = o.at("food").get<picojson::array>();
    if (!foods.empty()) {
        std::string fp = foods[0].get<picojson::object>().at("file_path").get<std::string>();
        f.pictures.push_back("img/thumb_" + fp + ".png");
        f.pictures.push_back("img/empty_" + fp + ".png");
    }
    // 14 toys of one place each: every place of level 4 holds one
    int placed = 0;
    // i counts the skipped toys too, and it also feeds the texture numbers below. With fewer than
    // 14 matching toys the list is simply shorter.
    for (size_t i = 0; i < toys.size() && placed < 14; ++i) {
        const auto& t = toys[i].get<picojson::object>();
        if (t.at("size").get<std::string>() != "1") continue;
        ++placed;
        f.scenes.push_back(t.at("file_path").get<std::string>() + ".csb");
        std::string plist = t.at("plist_path").get<std::string>();
        std::string folder = plist.substr(0, plist.find('/'));
        // Five consecutive numbers wrapped to 0..30: the toy at i = 6 gets 30, 0, 1, 2, 3.
        for (int k = 0; k < 5; ++k)
            f.sheets.emplace_back(plist + ".plist", folder + "/" + std::to_string((i * 5 + k) % 31) + ".png");
    }
    return f;
}

void BM_TerraceLoadColdCache(benchmark::State& state) {
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(builtRoot());
    std::vector<std::string> paths = AppDelegate::searchPaths();
    paths.push_back("");   // and the root itself
    files.setSearchPaths(paths);
    if (!fs::is_directory(builtRoot() + "/res")) {
        bench::fail(state, "res/ is not built");
        return;
    }
    engine::Log::setQuiet(true);
    // Built before the loop so that parsing the master data is not timed.
    TerraceFiles want = terraceAtLevelFour();
    double totalMs = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneFileLoader::clearCache();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        // Drained after the caches are emptied, so that references still waiting in the pool don't
        // carry over into the timed load.
        engine::ReleasePool::shared().drain();
        state.ResumeTiming();
        auto start = Clock::now();
        for (const auto& s : want.scenes) {
            benchmark::DoNotOptimize(engine::SceneFileLoader::load(s));
            if (engine::SceneFileLoader::hasTimeline(s)) {
                engine::RefPtr<engine::Timeline> t(engine::SceneFileLoader::createTimeline(s));
                benchmark::DoNotOptimize(t.get());
            }
        }
        for (const auto& p : want.pictures) benchmark::DoNotOptimize(engine::TextureCache::shared().addImage(p));
        for (const auto& [plist, texture] : want.sheets) {
            // A toy's five entries share one plist. Clearing the frames makes each entry start
            // without those of the previous visitor; this clearing is inside the timed span.
            engine::SpriteFrameCache::shared().removeSpriteFrames();
            benchmark::DoNotOptimize(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(plist, texture));
        }
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++runs;
        state.PauseTiming();
        engine::ReleasePool::shared().drain();
        state.ResumeTiming();
    }
    engine::Log::setQuiet(false);
    // With 14 matching toys and a food this is 25 scenes + 4 pictures + 70 sheets = 99.
    state.counters["files"] = static_cast<double>(want.scenes.size() + want.pictures.size() + want.sheets.size());
    bench::reportTarget("terrace_load_ms", runs ? totalMs / runs : 0, "ms", "target < 300");
}
BENCHMARK(BM_TerraceLoadColdCache)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
