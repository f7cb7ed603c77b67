#pragma once
// What the screen benchmarks start from: a fresh store in a temporary folder with the shipped
// master data imported, a player past every tutorial, silent sound, quiet logs and the game's own
// files (the build's res/); and a software-rendered 640 x 1136 screen to draw on.
//
//     if (!bench::prepareShippedGame(kKey)) bench::fail(state, "...");
//     bench::SoftwareScreen screen;   // the runner draws here until it goes

#include "app/AppDelegate.h"
#include "base/Settings.h"
#include "data/ParameterDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// key: the 40-character database key of the benchmark's store.
// The store's folder is removed when the benchmark exits.
inline bool prepareShippedGame(const char* key) {
    struct RemovedAtExit {
        std::vector<std::string> paths;
        ~RemovedAtExit() {
            std::error_code ec;
            for (const std::string& path : paths) std::filesystem::remove_all(path, ec);
        }
    };
    static RemovedAtExit made;
    std::string folder = (std::filesystem::temp_directory_path() / "zururiva-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return false;
    made.paths.push_back(folder);
    setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
    setenv("ZURURIVA_DB_KEY", key, 1);
    unsetenv("ZURURIVA_CONFIG");
    Settings::getInstance().reload();
    if (!DataFolder::open(folder).ok()) return false;
    DataManager* manager = DataManager::getInstance();
    std::ifstream in(std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json");
    std::stringstream document;
    document << in.rdbuf();
    if (!manager->importMasterData(document.str())) return false;
    ParameterDAO::getInstance()->setParam();
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialAlbumEnd);

    engine::AudioPlayer::install(std::make_unique<engine::SilentAudioPlayer>());
    engine::Log::setQuiet(true);
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(ZURURIVA_BINARY_DIR);
    files.setWritablePath(folder);
    files.setSearchPaths(AppDelegate::searchPaths());
    return true;
}

// Outside the timing of a cold entry: the running screen replaced by an empty one and drawn, then
// every scene file, sprite frame and picture let go, so the next screen reads all of its files.
inline void leaveForAnEmptyScreenCold(engine::SceneRunner& runner) {
    runner.runWithScene(engine::Scene::create());
    runner.step(1.0f / 60.0f);
    engine::SceneFileLoader::clearCache();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::ReleasePool::shared().drain();
}

// Mean milliseconds of one frame over the benchmark's iterations. Before each frame, outside the
// timing, beforeFrame(frames drawn so far) moves the finger (or does nothing).
template <typename BeforeFrame>
double meanFrameMillis(benchmark::State& state, BeforeFrame beforeFrame) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        beforeFrame(frames);
        const auto begin = std::chrono::steady_clock::now();
        runner.step(1.0f / 60.0f);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ++frames;
    }
    return frames ? total / frames : 0;
}

struct SoftwareScreen {
    std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas{surface->renderer()};
    SoftwareScreen() {
        canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
        engine::SceneRunner::shared().setCanvas(&canvas);
    }
    ~SoftwareScreen() { engine::SceneRunner::shared().setCanvas(nullptr); }
};

} // namespace bench
