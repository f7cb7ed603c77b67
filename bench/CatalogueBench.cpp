// The catalogue with every creature met and every treasure owned, drawn with the game's own
// files on the software renderer at 640 x 1136: the time from building the screen to its first
// drawn frame with cold caches (every scene file and picture read again), and one frame while a
// finger drags the list. Baselines in the same run: an empty scene built and drawn the same way,
// and an empty scene's frame.

#include "ShippedGame.h"
#include "Targets.h"

#include "catalogue/BlubbyListScene.h"
#include "data/ParameterDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserTreasureDAO.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "simulation/DataManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr const char* kKey = "BenchKey0123456789abcdefghijABCDEFGHIJ02";   // 40 letters and digits

// A fresh store with the shipped master data, all 31 creatures met and all treasures owned.
bool prepareBook() {
    if (!bench::prepareShippedGame(kKey)) return false;
    if (UserBlubbyDAO::getInstance()->updateData("meet_num = 4, friend_point = 40", "blubby_id > 0") != 0) return false;
    return UserTreasureDAO::getInstance()->updateData("is_get = 1", "treasure_id > 0") == 0;
}

bool bookReady() {
    static const bool ready = prepareBook();   // once: this file's benchmarks run one after another on its folder
    return ready;
}

struct Screen : bench::SoftwareScreen {
    Screen() { engine::SceneRunner::shared().startFrameLoop(); }
    ~Screen() { engine::SceneRunner::shared().end(); }
};

// Mean milliseconds from a scene built with cold caches to its first frame drawn.
double entryMillis(benchmark::State& state, const std::function<engine::Scene*()>& build) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    double total = 0;
    long entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runner.runWithScene(engine::Scene::create());
        runner.step(1.0f / 60.0f);
        engine::SceneFileLoader::clearCache();
        engine::TextureCache::shared().removeAllTextures();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        runner.runWithScene(build());
        runner.step(1.0f / 60.0f);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++entries;
    }
    return entries ? total / entries : 0;
}

void BM_CatalogueEmptySceneEntry(benchmark::State& state) {
    if (!bookReady()) {
        bench::fail(state, "the store could not be prepared");
        return;
    }
    Screen screen;
    bench::reportTarget("catalogue_empty_entry_ms", entryMillis(state, [] { return engine::Scene::create(); }), "ms", "baseline");
}
BENCHMARK(BM_CatalogueEmptySceneEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CatalogueEntry(benchmark::State& state) {
    if (!bookReady()) {
        bench::fail(state, "the store could not be prepared");
        return;
    }
    Screen screen;
    bench::reportTarget("catalogue_entry_ms", entryMillis(state, [] { return BlubbyListScene::createScene(); }), "ms",
                        "target < 300");
}
BENCHMARK(BM_CatalogueEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

// Mean milliseconds of one frame while a finger drags the list up and down.
double dragFrameMillis(benchmark::State& state) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.step(1.0f / 60.0f);
    const engine::Vec2 start(320, 400);
    runner.touchBegan(1, start);
    float y = start.y, step = 12;
    const double millis = bench::meanFrameMillis(state, [&](long) {
        y += step;
        if (y > 900 || y < 300) step = -step;   // back and forth over the list
        runner.touchMoved(1, engine::Vec2(start.x, y));
    });
    runner.touchEnded(1, engine::Vec2(start.x, y));
    return millis;
}

void BM_CatalogueEmptyFrame(benchmark::State& state) {
    Screen screen;
    engine::SceneRunner::shared().runWithScene(engine::Scene::create());
    bench::reportTarget("catalogue_empty_frame_ms", dragFrameMillis(state), "ms", "baseline");
}
BENCHMARK(BM_CatalogueEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CatalogueScrollFrame(benchmark::State& state) {
    if (!bookReady()) {
        bench::fail(state, "the store could not be prepared");
        return;
    }
    Screen screen;
    engine::SceneRunner::shared().runWithScene(BlubbyListScene::createScene());
    bench::reportTarget("catalogue_scroll_frame_ms", dragFrameMillis(state), "ms", "target < 8");
}
BENCHMARK(BM_CatalogueScrollFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
