// The camera and the album with the game's own files on the software renderer at 640 x 1136:
// a framed shot from the tap on the frame to its popup holding the crop, a frame of the camera
// over a full terrace with the mask on, and opening an album of 60 photos of one creature with
// every cache cold.
// Beside them in the same run: a terrace frame, and writing a bare 640 x 1136 PNG.

#include "ShippedGame.h"
#include "Targets.h"

#include "camera/AlbumScene.h"
#include "camera/CameraScene.h"
#include "data/ToyDAO.h"
#include "data/UserPhotoDAO.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Layout.h"
#include "terrace/Popup.h"
#include "terrace/TerraceScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

constexpr const char* kKey = "BenchKeyCamera456789abcdefghijABCDEFGHIJ";   // 40 letters and digits
constexpr int kAlbumCreature = 1005;
constexpr int kAlbumPhotos = 60;

using Clock = std::chrono::steady_clock;
double millisSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Mean milliseconds of one stepped frame of the running scene over the benchmark's iterations.
double meanFrameMillis(benchmark::State& state) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        runner.step(1.0f / 60.0f);
        total += millisSince(start);
        ++n;
    }
    return n ? total / n : 0;
}

// The shipped game, every place with a toy and as many visitors as it has spots, the mother at
// the bowl, 60 photos filed under one creature.
bool prepare() {
    if (!bench::prepareShippedGame(kKey)) return false;
    DataManager* manager = DataManager::getInstance();
    if (UserStatusDAO::getInstance()->updateData("expansion_level = 4, food_rest = 60", "id = 1") != 0) return false;
    static const int toys[DataManager::kPlaceCount] = {2001, 2002, 2003, 2005, 2006, 2009, 2004,
                                                       2010, 2011, 2007, 2013, 2014, 2015, 2016};
    int creature = 1001;
    for (int place = 0; place < DataManager::kPlaceCount; ++place) {
        manager->fieldData[place].toy_tag = toys[place];
        const int spots = ToyDAO::getInstance()->intOf(ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {std::to_string(toys[place])}),
                                                       "exist_blubby_num");
        for (int s = 0; s < spots && s < DataManager::kSlotCount; ++s, ++creature)
            manager->fieldData[place].blubby_ids[s] = creature == 1009 ? ++creature : creature;
    }
    manager->fieldData[12].blubby_ids[0] = 1009;
    // pictures of a framed shot's size, each a little different
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 360, 288, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < kAlbumPhotos; ++i) {
        const std::string name = "bench" + std::to_string(i) + ".png";
        SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 80 + i, 160, 220 - i));
        SDL_Rect sun{40 + i * 4, 60, 80, 80};
        SDL_FillRect(picture, &sun, SDL_MapRGB(picture->format, 255, 212, 92));
        engine::PngFile::save(picture, engine::FileUtils::shared().getWritablePath() + name);
        if (UserPhotoDAO::getInstance()->saveImage(kAlbumCreature, name) != 0) return false;
    }
    SDL_FreeSurface(picture);
    return true;
}

struct CaptureScreen : bench::SoftwareScreen {
    CaptureScreen() {
        canvas.setSceneDrawnHandler([](engine::SdlCanvas& c) { engine::ScreenCapture::shared().frameDrawn(c); });
        engine::ScreenCapture::shared().setScreen(&canvas);
    }
    ~CaptureScreen() { engine::ScreenCapture::shared().setScreen(nullptr); }
};

CameraScene* enterCamera() {
    DataManager::getInstance()->terraceOffset = {};
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.startFrameLoop();
    runner.runWithScene(CameraScene::createScene());
    runner.step(1.0f / 60.0f);
    for (engine::Node* child : runner.getRunningScene()->getChildren())
        if (auto* camera = dynamic_cast<CameraScene*>(child)) return camera;
    return nullptr;
}

void tapMiddleOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    engine::SceneRunner::shared().tap(node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
}

// The frame on the first visitor well inside the window, the mask on.
bool frameOnACreature(CameraScene* camera) {
    engine::OptionalLookup none;
    for (engine::Node* target : camera->findAll("//taget.csb")) {
        const engine::Vec2 at = target->convertToWorldSpace(engine::Vec2(65, 65));
        if (at.x < 120 || at.x > 520 || at.y < 300 || at.y > 900) continue;
        tapMiddleOf(target->getChildren().back());
        return camera->cameraFrame && camera->cameraFrame->isVisible();
    }
    return false;
}

void BM_BarePngWrite(benchmark::State& state) {
    static const bool ready = prepare();
    if (!ready) return bench::fail(state, "the game could not be prepared");
    engine::RefPtr<engine::Layout> page(engine::Layout::create());
    page->setContentSize(engine::Size(640, 1136));
    page->setBackgroundColorType(engine::Layout::Background::solid);
    engine::RefPtr<engine::RenderTarget> target(engine::RenderTarget::create(640, 1136));
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        target->clear();
        target->draw(page.get());
        target->saveToFile("bench_bare.png", nullptr);
        engine::MainThreadQueue::shared().drain();
        total += millisSince(start);
        ++n;
    }
    bench::reportTarget("camera_bare_png_write_ms", n ? total / n : 0, "ms", "baseline");
}
BENCHMARK(BM_BarePngWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CameraTerraceFrame(benchmark::State& state) {
    static const bool ready = prepare();
    if (!ready) return bench::fail(state, "the game could not be prepared");
    bench::SoftwareScreen screen;
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    DataManager::getInstance()->terraceOffset = {};
    runner.startFrameLoop();
    runner.runWithScene(TerraceScene::createScene());
    runner.step(1.0f / 60.0f);
    bench::reportTarget("camera_baseline_terrace_frame_ms", meanFrameMillis(state), "ms", "baseline");
    runner.end();
}
BENCHMARK(BM_CameraTerraceFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CameraFrame(benchmark::State& state) {
    static const bool ready = prepare();
    if (!ready) return bench::fail(state, "the game could not be prepared");
    bench::SoftwareScreen screen;
    CameraScene* camera = enterCamera();
    if (!camera || !frameOnACreature(camera) || !camera->maskClip->isVisible()) return bench::fail(state, "no frame on a creature");
    bench::reportTarget("camera_frame_ms", meanFrameMillis(state), "ms", "target < 8");
    engine::SceneRunner::shared().end();
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From the tap on the frame to its popup shown with the crop: the capture of the next frame,
// the popup's 0.1 s, the crop made. Frames are stepped as fast as they are drawn.
void BM_CameraFramedShot(benchmark::State& state) {
    static const bool ready = prepare();
    if (!ready) return bench::fail(state, "the game could not be prepared");
    CaptureScreen screen;
    CameraScene* camera = enterCamera();
    if (!camera) return bench::fail(state, "no camera");
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* popup = camera->resultPopup(CameraScene::kFramedShot);
        popup->setVisible(false);
        camera->photoSprite = nullptr;
        if (!frameOnACreature(camera)) return bench::fail(state, "no frame on a creature");
        state.ResumeTiming();
        const auto start = Clock::now();
        tapMiddleOf(camera->cameraFrame->getChildByName("frame_1"));
        for (int frames = 0; frames < 60 && !(popup->isVisible() && camera->photoSprite); ++frames) runner.step(1.0f / 60.0f);
        total += millisSince(start);
        ++n;
        state.PauseTiming();
        camera->closePopup();
        state.ResumeTiming();
    }
    bench::reportTarget("camera_framed_shot_ms", n ? total / n : 0, "ms", "target < 150");
    runner.end();
}
BENCHMARK(BM_CameraFramedShot)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AlbumEntry(benchmark::State& state) {
    static const bool ready = prepare();
    if (!ready) return bench::fail(state, "the game could not be prepared");
    bench::SoftwareScreen screen;
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.startFrameLoop();
    DataManager::getInstance()->selectedBlubbyId = kAlbumCreature;
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        // Cold, like the other screens' entries: every scene file, sprite frame and picture
        // (the 60 photos too) read again.
        state.PauseTiming();
        bench::leaveForAnEmptyScreenCold(runner);
        state.ResumeTiming();
        const auto start = Clock::now();
        runner.runWithScene(AlbumScene::createScene());
        runner.step(1.0f / 60.0f);   // entered and drawn once
        total += millisSince(start);
        ++n;
    }
    bench::reportTarget("album_entry_ms", n ? total / n : 0, "ms", "caches cold; target < 300");
    runner.end();
}
BENCHMARK(BM_AlbumEntry)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
