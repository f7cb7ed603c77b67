/*
 * Blends opacity linearly from the value read at start to the end value.
 */
#include "engine/scheduling/FadeTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* a = new FadeTo(seconds, opacity);
    a->autorelease();
    return a;
}

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // From 200 to 100, progress 0.5 gives 150; rounding avoids the downward bias of a plain cast.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(start_ + (float(end_) - start_) * t)));
}

} // namespace engine
