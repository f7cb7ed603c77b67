#pragma once
// A node that draws filled shapes in its own space: rectangles and convex polygons in a
// colour each. It is drawn like any node, and it is what a clipping node takes as its stencil.

#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Color4B.h"

namespace engine {

class ShapeNode : public Node {
public:
    struct Shape {
        std::vector<Vec2> points;   // convex, in the node's space
        Color4B fill;
    };

    static ShapeNode* create();

    void drawSolidRect(const Vec2& origin, const Vec2& corner, const Color4B& fill);  // two opposite corners
    void drawPolygon(const std::vector<Vec2>& points, const Color4B& fill);           // a convex polygon (3 points or more)
    void clear();                                                                     // no shapes
    const std::vector<Shape>& getShapes() const { return shapes_; }

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    ShapeNode() = default;
    std::vector<Shape> shapes_;
};

} // namespace engine
