/*
 * Moves a node between its position at start and a fixed end.
 */
#include "engine/scheduling/MoveTo.h"

#include "engine/core/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* a = new MoveTo(seconds, position);
    a->autorelease();
    return a;
}

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // The end is used directly because the blend could miss it by rounding.
    if (target_) target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

} // namespace engine
