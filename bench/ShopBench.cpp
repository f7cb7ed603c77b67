// The shop on the software renderer at 640 x 1136 with the game's own files: one frame of the
// item tab while a finger drags the list, and the entry from createScene to the first drawn
// frame with every cache cold. The baseline is an empty scene's frame in the same run.

#include "ShippedGame.h"
#include "Targets.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "shop/ShopScene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

constexpr const char* kKey = "BenchKey0123456789abcdefghijABCDEFGHIJ01";   // 40 letters and digits
using Clock = std::chrono::steady_clock;

// The shipped game's store: a new player past the tutorials. Once: this file's benchmarks run
// one after another on its folder.
bool prepareShop() {
    static const bool ready = bench::prepareShippedGame(kKey);
    return ready;
}

// Mean milliseconds of one frame while a finger, already dragging, moves the list up and down.
double dragFrameMillis(benchmark::State& state, bool drag) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    const engine::Vec2 start(320, 400);
    if (drag) {
        runner.touchBegan(1, start);
        runner.touchMoved(1, start + engine::Vec2(0, 40));   // past the list's threshold
    }
    runner.step(1.0f / 60.0f);
    const double millis = bench::meanFrameMillis(state, [&](long frames) {
        if (drag) runner.touchMoved(1, start + engine::Vec2(0, 40 + 300 * ((frames / 30) % 2 ? 30 - frames % 30 : frames % 30) / 30.0f));
    });
    if (drag) runner.touchEnded(1, start);
    return millis;
}

void BM_ShopEmptyFrame(benchmark::State& state) {
    bench::SoftwareScreen screen;
    engine::SceneRunner::shared().startFrameLoop();
    engine::SceneRunner::shared().runWithScene(engine::Scene::create());
    bench::reportTarget("shop_empty_frame_ms", dragFrameMillis(state, false), "ms", "baseline");
    engine::SceneRunner::shared().end();
}
BENCHMARK(BM_ShopEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ShopFrameUnderADrag(benchmark::State& state) {
    if (!prepareShop()) {
        bench::fail(state, "the shop could not be prepared");
        return;
    }
    bench::SoftwareScreen screen;
    engine::SceneRunner::shared().startFrameLoop();
    engine::SceneRunner::shared().runWithScene(ShopScene::createScene());
    bench::reportTarget("shop_frame_ms", dragFrameMillis(state, true), "ms", "target < 8");
    engine::SceneRunner::shared().end();
}
BENCHMARK(BM_ShopFrameUnderADrag)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShopEntryColdCache(benchmark::State& state) {
    if (!prepareShop()) {
        bench::fail(state, "the shop could not be prepared");
        return;
    }
    bench::SoftwareScreen screen;
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.startFrameLoop();
    double totalMs = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::leaveForAnEmptyScreenCold(runner);
        state.ResumeTiming();
        const auto begin = Clock::now();
        runner.replaceScene(ShopScene::createScene());
        runner.step(1.0f / 60.0f);   // entered and drawn
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        ++runs;
    }
    runner.end();
    bench::reportTarget("shop_entry_ms", runs ? totalMs / runs : 0, "ms", "target < 300");
}
BENCHMARK(BM_ShopEntryColdCache)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
