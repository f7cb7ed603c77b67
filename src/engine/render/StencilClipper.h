#pragma once
// Stencils on a 2D renderer that has none: every shape drawn while a stencil is active is cut
// against the stencil's shapes before it reaches the renderer, so only its parts inside the
// shapes (or, inverted, outside them) are drawn. Exact at any scale, no extra pictures.
//
// Stencil shapes are convex polygons (the filled rectangles and polygons the screens use);
// several shapes of one stencil should not overlap. Nested stencils all apply.

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

struct ClipVertex {
    float x = 0, y = 0;  // position (the canvas uses pixels)
    float u = 0, v = 0;  // texture coordinate carried along
};
using ClipPolygon = std::vector<ClipVertex>;  // convex, either winding

class StencilClipper {
public:
    void push(std::vector<std::vector<Vec2>> shapes, bool inverted);  // shapes in the same space as the pieces
    void pop();                                                       // drops the innermost stencil
    bool empty() const { return stencils_.empty(); }                  // nothing to cut against
    size_t depth() const { return stencils_.size(); }                 // stencils active
    std::vector<ClipPolygon> apply(const ClipPolygon& piece) const;   // the convex parts the stencils let through

private:
    struct Stencil {
        std::vector<std::vector<Vec2>> shapes;
        bool inverted = false;
    };
    std::vector<Stencil> stencils_;
};

} // namespace engine
