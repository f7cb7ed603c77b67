// Feeds the scene-file loader arbitrary bytes: whatever a file holds, loading gives a tree or
// a clear error, and a timeline from it plays on the tree without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/scenefile/TimelineData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Scene* stage = [] {
        engine::Log::setQuiet(true);
        engine::Scene* s = engine::Scene::create();
        engine::SceneRunner::shared().runWithScene(s);
        return s;
    }();
    const std::string json(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::Node* root = engine::SceneFileLoader::loadFromText(json, "fuzz.csb", error);
    if (root && !error.empty()) __builtin_trap();  // a tree always comes without an error
    if (!root && error.empty()) __builtin_trap();  // and no tree always with one
    auto timeline = engine::SceneFileLoader::timelineFromText(json, "fuzz.csb", error);
    if (root) {
        stage->addChild(root);
        if (timeline) {
            engine::Timeline* t = engine::Timeline::create(timeline);
            root->runAction(t);
            t->setLastFrameCallback([t] { t->pauseAtFrame(t->getStartFrame()); });
            t->playFrom(0, true);
            for (int i = 0; i < 4; ++i) engine::SceneRunner::shared().step(0.25f);
            t->goToFrame(timeline->lastFrame);
            for (const auto& clip : timeline->clips) t->playClip(clip.first, false);
        }
        stage->removeChild(root);
    }
    engine::ReleasePool::shared().drain();
    return 0;
}
