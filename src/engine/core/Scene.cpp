/*
 * Scenes come from create, which passes a new object through init; init copies the design size
 * once, so a later setDesignSize leaves existing scenes unchanged.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneRunner.h"

namespace engine {

Scene* Scene::create() { return engine::initialized(new Scene()); }

Scene* Scene::createWith(Node* layer) {
    Scene* scene = create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(SceneRunner::shared().getDesignSize());
    return true;
}

} // namespace engine
