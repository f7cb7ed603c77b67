/*
 * Scales both axes independently, each from the value read at start.
 */
#include "engine/scheduling/ScaleTo.h"

#include "engine/core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* a = new ScaleTo(seconds, scaleX, scaleY);
    a->autorelease();
    return a;
}

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Each axis blends on its own: from 1 to 3 on x and 1 to 2 on y, progress 0.5 gives 2 and 1.5.
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

} // namespace engine
