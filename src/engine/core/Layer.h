#pragma once
// A full-screen group inside a scene: the base of every screen and popup. As large as the design
// area, anchored at its lower left corner at (0, 0).

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();  // an empty layer of the design size
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
