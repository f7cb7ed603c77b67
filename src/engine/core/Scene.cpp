#include "engine/core/Scene.h"

#include "engine/core/SceneRunner.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(SceneRunner::shared().getDesignSize());
    return true;
}

} // namespace engine
