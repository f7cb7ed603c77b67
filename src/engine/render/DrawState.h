#pragma once
// What a node hands its own drawing: where it is in the world and how it is tinted after the
// colours and opacities of all its ancestors are multiplied in.

#include <cstdint>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"

namespace engine {

struct DrawState {
    AffineTransform transform;           // node space to world (design) space
    Color3B color = Color3B::white();    // product of the colours down to this node
    uint8_t opacity = 255;               // product of the opacities down to this node

    Color4B tint() const { return Color4B(color, opacity); }  // the colour pictures are multiplied by
};

} // namespace engine
