/*
 * Moves a node by a share of a fixed offset.
 */
#include "engine/scheduling/MoveBy.h"

#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& offset) {
    auto* a = new MoveBy(seconds, offset);
    a->autorelease();
    return a;
}

void MoveBy::start(Node* target) {
    TimedAction::start(target);
    start_ = target->getPosition();
}

// Positions are computed from the start, not added up, so each update replaces moves made in
// between.
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + offset_ * t);
}

} // namespace engine
