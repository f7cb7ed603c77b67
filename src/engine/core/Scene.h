#pragma once
// The root of what the screen shows: the scene runner runs one scene at a time. A scene is as
// large as the design area and anchored at its lower left corner at (0, 0).

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();  // an empty scene of the design size
    static Scene* createWith(Node* layer);   // a scene holding the layer (none when it is null)
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
