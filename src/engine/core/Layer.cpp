/*
 * Gives a new layer the scene runner's design size once, when init() runs.
 */
#include "engine/core/Layer.h"

#include "engine/core/SceneRunner.h"

namespace engine {

Layer* Layer::create() { return engine::initialized(new Layer()); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(SceneRunner::shared().getDesignSize());
    return true;
}

} // namespace engine
