/*
 * Adds up time as progress and returns what exceeds the duration: at 0.3 of 0.5 s, a step of 0.4
 * calls update(1) and returns 0.2.
 */
#include "engine/scheduling/TimedAction.h"

#include <algorithm>

namespace engine {

TimedAction::TimedAction(float duration) : duration_(std::max(0.0f, duration)) {}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0f;
    done_ = false;
}

float TimedAction::advance(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        float left = elapsed_ - duration_;
        elapsed_ = duration_;
        // Set first, so isDone() is already true inside the final update().
        done_ = true;
        update(1.0f);
        return left;
    }
    update(duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
    return 0.0f;
}

} // namespace engine
