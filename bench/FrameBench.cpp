// Per-frame update cost of a full terrace: 14 toys from scene files with five creature spots
// each, every toy's timeline looping, a header with its buttons, and the scroll view gliding
// after a fling. Measured next to an empty scene stepped the same way (the baseline).
#include "Targets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/BaseScene.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "terrace/ScrollViewMyExtension.h"

namespace {

namespace fs = std::filesystem;

// a toy file: a thumbnail and five spots of three picture parts and a panel, every part
// animated (position and scale of the spot, the parts blinking in turn) over 120 frames
std::string toyFile() {
    std::string nodes = R"({ "type": "ImageView", "name": "thumbnail", "children": [ { "type": "Layout", "name": "Panel_thumbnall", "size": [80, 80] } ] })";
    std::string tracks;
    for (int k = 0; k < 5; ++k) {
        std::string spot = "chara_" + std::to_string(k);
        nodes += R"(, { "name": ")" + spot + R"(", "position": [)" + std::to_string(40 * k) + R"(, 20], "children": [)";
        for (int j = 0; j < 3; ++j) {
            std::string part = spot + "_" + std::to_string(j);
            nodes += R"({ "type": "ImageView", "name": ")" + part + R"(", "size": [60, 60] }, )";
            tracks += R"({ "node": ")" + spot + "/" + part + R"(", "property": "visible", "keys": [ { "frame": )" +
                      std::to_string(j * 40) + R"(, "value": true }, { "frame": )" + std::to_string(j * 40 + 40) +
                      R"(, "value": false } ] }, )";
        }
        nodes += R"({ "type": "Layout", "name": "Panel_)" + std::to_string(k) + R"(", "size": [60, 60], "touchEnabled": true } ] })";
        tracks += R"({ "node": ")" + spot + R"(", "property": "position", "keys": [ { "frame": 0, "value": [0, 20] }, { "frame": 60, "value": [10, 30] }, { "frame": 120, "value": [0, 20] } ] }, )";
        tracks += R"({ "node": ")" + spot + R"(", "property": "scale", "keys": [ { "frame": 0, "value": 1 }, { "frame": 60, "value": 1.1 }, { "frame": 120, "value": 1 } ] })";
        if (k < 4) tracks += ", ";
    }
    return R"({ "root": { "name": "toy", "children": [ )" + nodes + R"( ] }, "timeline": { "lastFrame": 120, "tracks": [ )" + tracks + " ] } }";
}

std::string headerFile() {
    std::string buttons;
    for (const char* name : {"button_setting", "button_balloon", "review_button", "button_camera", "button_album", "button_shop", "button_toys"})
        buttons += std::string(R"({ "type": "Button", "name": ")") + name + R"(", "size": [80, 80] }, )";
    return R"({ "root": { "name": "main", "children": [ )" + buttons +
           R"({ "type": "BitmapFontLabel", "name": "number_001", "font": "none.fnt", "text": "10" } ] } })";
}

class BaseLayer : public BaseScene {
public:
    static BaseLayer* create() {
        auto* l = new BaseLayer();
        l->init();
        l->autorelease();
        return l;
    }
};

struct Terrace {
    fs::path dir;
    ScrollViewMyExtension* view = nullptr;

    Terrace() {
        engine::Log::setQuiet(true);
        dir = fs::temp_directory_path() / ("zururiva-framebench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "toy.csb") << toyFile();
        std::ofstream(dir / "main.csb") << headerFile();
        engine::FileUtils::shared().setResourceRoot(dir.string());
        engine::FileUtils::shared().setSearchPaths({""});
        engine::SceneFileLoader::clearCache();
    }
    ~Terrace() {
        engine::SceneRunner::shared().end();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void build() {
        engine::Scene* scene = engine::Scene::create();
        BaseLayer* layer = BaseLayer::create();
        scene->addChild(layer);
        view = ScrollViewMyExtension::create(engine::Size(640, 1136));
        // a little taller than the view, so that the fling glides (the real terrace stops a glide
        // after one step because its height fits exactly; gliding is the costlier case)
        view->setContentSize(engine::Size(2880, 1300));
        view->setDirection(ScrollViewMyExtension::Direction::horizontal);
        view->setBounceable(false);
        layer->addChild(view, 1, 1);
        for (int place = 0; place < 14; ++place) {
            engine::Node* toy = BaseScene::getCsbNode("toy.csb", engine::Vec2(200.0f * place, 300.0f + 20 * (place % 3)));
            view->addChild(toy, 100 - place, place);
            layer->playCsbAnimation("toy.csb", toy, true, 0);
            BaseScene::playCsbAnimation("toy.csb", toy, 0, 120, true, [] {});  // a second timeline over the idle loop
        }
        layer->addChild(BaseScene::getCsbNode("main.csb", engine::Vec2()), 1004, 3);
        engine::SceneRunner::shared().runWithScene(scene);
        view->setContentOffset(engine::Vec2(-1000, -80));
    }

    // a fast horizontal fling: the view glides for about a second afterwards
    void fling() {
        engine::SceneRunner& r = engine::SceneRunner::shared();
        r.touchBegan(0, {300, 500});
        r.touchMoved(0, {320, 500});
        r.touchMoved(0, {270, 500});
        r.touchEnded(0, {270, 500});
        view->setContentOffset(engine::Vec2(-1000, -80));
    }
};

double stepMs(benchmark::State& state, Terrace* terrace) {
    engine::SceneRunner& r = engine::SceneRunner::shared();
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        if (terrace && frames % 60 == 0) terrace->fling();
        auto t0 = std::chrono::steady_clock::now();
        r.step(1.0f / 60.0f);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    return frames ? total / frames : 0;
}

double baselineMs = 0;

void BM_FrameEmptyScene(benchmark::State& state) {
    Terrace files;
    engine::SceneRunner::shared().runWithScene(engine::Scene::create());
    baselineMs = stepMs(state, nullptr);
}
BENCHMARK(BM_FrameEmptyScene)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_FrameFullTerrace(benchmark::State& state) {
    Terrace terrace;
    terrace.build();
    size_t timelines = 0;
    for (engine::Node* toy : terrace.view->getContainer()->getChildren()) timelines += toy->getNumberOfRunningActions();
    state.counters["timelines"] = static_cast<double>(timelines);
    double ms = stepMs(state, &terrace);
    state.counters["glide_x"] = terrace.view->getContentOffset().x;  // moved on from -1000 by the glide
    state.counters["baseline_ms"] = baselineMs;
    bench::reportTarget("frame_update_ms", ms, "ms", "target < 0.5");
    bench::reportTarget("frame_update_vs_empty_scene", baselineMs > 0 ? ms / baselineMs : 0, "", "ratio, no target");
}
BENCHMARK(BM_FrameFullTerrace)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
