#include "engine/core/Layer.h"

#include "engine/core/SceneRunner.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(SceneRunner::shared().getDesignSize());
    return true;
}

} // namespace engine
