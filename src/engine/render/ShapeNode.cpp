/*
 * Records filled polygons and sends them to the canvas at each draw, in the order they were added,
 * so later shapes cover earlier ones. Shapes pile up until clear() is called.
 */
#include "engine/render/ShapeNode.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"

namespace engine {

ShapeNode* ShapeNode::create() {
    ShapeNode* n = new ShapeNode();
    n->init();
    n->autorelease();
    return n;
}

void ShapeNode::drawSolidRect(const Vec2& origin, const Vec2& corner, const Color4B& fill) {
    // The corners run around the outline, so the edges never cross. Swapping the two given corners
    // still yields the same rectangle.
    shapes_.push_back(Shape{{origin, Vec2(corner.x, origin.y), corner, Vec2(origin.x, corner.y)}, fill});
}

void ShapeNode::drawPolygon(const std::vector<Vec2>& points, const Color4B& fill) {
    if (points.size() < 3) {
        Log::error("shape", describe(), "a polygon needs at least 3 points");
        return;
    }
    shapes_.push_back(Shape{points, fill});
}

void ShapeNode::clear() { shapes_.clear(); }

void ShapeNode::draw(Canvas& canvas, const DrawState& state) {
    for (const Shape& s : shapes_) {
        Color4B c = s.fill;
        // The node's tint and opacity scale each channel, with 255 leaving it unchanged: 200 under
        // a tint of 128 becomes 100.
        c.r = static_cast<uint8_t>(c.r * state.color.r / 255);
        c.g = static_cast<uint8_t>(c.g * state.color.g / 255);
        c.b = static_cast<uint8_t>(c.b * state.color.b / 255);
        c.a = static_cast<uint8_t>(c.a * state.opacity / 255);
        canvas.fillPolygon(s.points, state.transform, c);
    }
}

} // namespace engine
