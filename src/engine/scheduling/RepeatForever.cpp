/*
 * Restarts one inner action on the same node whenever it finishes, passing unused time on to the
 * next round.
 */
#include "engine/scheduling/RepeatForever.h"

#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) {
        Log::error("actions", "repeat forever", "no action to repeat");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->inner_ = action;
    r->autorelease();
    return r;
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

float RepeatForever::advance(float dt) {
    RefPtr<RepeatForever> keep(this);
    float left = dt;
    // The cap keeps very short actions from holding up a frame.
    for (int rounds = 0; rounds < 100; ++rounds) {
        Node* target = target_;
        if (!target) return 0.0f;
        float before = left;
        left = inner_->advance(left);
        // The inner action may have stopped this one, which clears target_; restarting it then
        // would be wrong.
        if (!target_ || !inner_->isDone()) return 0.0f;
        inner_->stop();
        inner_->start(target);
        if (left <= 0.0f || left >= before) return 0.0f;  // a round that used no time waits for the next frame
    }
    return 0.0f;
}

} // namespace engine
