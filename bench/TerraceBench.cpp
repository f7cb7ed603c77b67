// One frame of a full terrace on the software renderer at 640 x 1136: a toy on every place,
// every visitor's timeline running, the mother blinking at the bowl, the header animating,
// drawn with the game's own files. The baseline is an empty scene's frame in the same run.

#include "ShippedGame.h"
#include "Targets.h"

#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "engine/resources/FileUtils.h"
#include "simulation/DataManager.h"
#include "terrace/TerraceScene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr const char* kKey = "BenchKey0123456789abcdefghijABCDEFGHIJ01";   // 40 letters and digits

// A fresh store with the shipped master data and every place holding a toy full of visitors.
bool prepareTerrace() {
    if (!bench::prepareShippedGame(kKey)) return false;
    DataManager* manager = DataManager::getInstance();
    if (UserStatusDAO::getInstance()->updateData("expansion_level = 4, food_rest = 60", "id = 1") != 0) return false;

    static const int toys[DataManager::kPlaceCount] = {2001, 2002, 2003, 2005, 2006, 2009, 2004,
                                                       2010, 2011, 2007, 2013, 2014, 2015, 2016};
    int creature = 1001;
    for (int place = 0; place < DataManager::kPlaceCount; ++place) {
        auto& spot = manager->fieldData[place];
        spot.toy_tag = toys[place];
        const int spots = ToyDAO::getInstance()->intOf(ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {std::to_string(toys[place])}),
                                                       "exist_blubby_num");
        for (int s = 0; s < spots && s < DataManager::kSlotCount; ++s) {
            while (creature == 1009 || creature == 1024 || creature == 1026 || creature == 1030) ++creature;
            if (creature > 1031) creature = 1001;
            spot.blubby_ids[s] = creature++;
        }
    }
    manager->fieldData[9].blubby_ids[0] = 1024;    // the maid at her juice stand
    manager->fieldData[6].blubby_ids[0] = 1030;    // the gentleman at his tea set
    manager->fieldData[12].blubby_ids[0] = 1009;   // the mother at the bowl

    return true;
}

using Screen = bench::SoftwareScreen;

// Mean milliseconds of one frame (update, actions, timelines and drawing) of the running scene.
double frameMillis(benchmark::State& state) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.step(1.0f / 60.0f);
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runner.step(1.0f / 60.0f);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    return frames ? total / frames : 0;
}

void BM_TerraceEmptyFrame(benchmark::State& state) {
    Screen screen;
    engine::SceneRunner::shared().startFrameLoop();
    engine::SceneRunner::shared().runWithScene(engine::Scene::create());
    const double ms = frameMillis(state);
    bench::reportTarget("terrace_empty_frame_ms", ms, "ms", "baseline");
    engine::SceneRunner::shared().end();
}
BENCHMARK(BM_TerraceEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_TerraceFrame(benchmark::State& state) {
    static const bool ready = prepareTerrace();
    if (!ready) {
        bench::fail(state, "the terrace could not be prepared");
        return;
    }
    Screen screen;
    engine::SceneRunner::shared().startFrameLoop();
    DataManager::getInstance()->terraceOffset = {};
    engine::SceneRunner::shared().runWithScene(TerraceScene::createScene());
    const double ms = frameMillis(state);
    bench::reportTarget("terrace_frame_ms", ms, "ms", "target < 8");
    engine::SceneRunner::shared().end();
}
BENCHMARK(BM_TerraceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
