/*
 * Draws its children through a stencil rebuilt on each visit from the stencil node's shapes, or as
 * a plain node when no stencil is set.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Canvas.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    ClippingNode* n = new ClippingNode();
    n->init();
    n->autorelease();
    return n;
}

ClippingNode* ClippingNode::create(ShapeNode* stencil) {
    ClippingNode* n = create();
    n->setStencil(stencil);
    return n;
}

void ClippingNode::setStencil(ShapeNode* stencil) { stencil_ = stencil; }

void ClippingNode::visit(Canvas& canvas, const DrawState& parentState) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(canvas, parentState);
        return;
    }
    DrawState state = childState(parentState);
    // Points go from the stencil's space to this node's, then to the world.
    AffineTransform toWorld = stencil_->getNodeToParentTransform().then(state.transform);
    std::vector<std::vector<Vec2>> shapes;
    for (const ShapeNode::Shape& s : stencil_->getShapes()) {
        // With a threshold of 0.5, alpha 127 (0.498) is skipped and 128 (0.502) counts.
        if (alphaThreshold_ < 1.0f && s.fill.a / 255.0f <= alphaThreshold_) continue;
        std::vector<Vec2> world;
        for (const Vec2& p : s.points) world.push_back(toWorld.apply(p));
        shapes.push_back(std::move(world));
    }
    // Pushed even when no shape counted, so the pop below has its match.
    canvas.pushStencil(shapes, inverted_);
    visitChildren(canvas, state, true);
    draw(canvas, state);
    visitChildren(canvas, state, false);
    canvas.popStencil();
}

} // namespace engine
