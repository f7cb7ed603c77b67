#pragma once
// A node whose children are drawn only where its stencil's shapes are (or, inverted, only
// where they are not): the camera's dimmed mask with a clear window in it. The stencil is a
// shape node placed in the clipping node's space; it is not drawn itself.
//
// Alpha threshold: a shape counts when its fill's alpha (0 to 1) is above the threshold; a
// threshold of 1 or more (the default) lets every shape count, whatever its alpha.

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/render/ShapeNode.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();                        // no stencil yet: children drawn unclipped
    static ClippingNode* create(ShapeNode* stencil);

    void setStencil(ShapeNode* stencil);                  // kept by the clipping node
    ShapeNode* getStencil() const { return stencil_.get(); }
    void setInverted(bool on) { inverted_ = on; }         // draw outside the shapes instead
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void visit(Canvas& canvas, const DrawState& parentState) override;

protected:
    ClippingNode() = default;
    RefPtr<ShapeNode> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

} // namespace engine
