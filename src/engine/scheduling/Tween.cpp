/*
 * Interpolates linearly and hands the result to the target's delegate interface, looked up at each
 * start: from 10 to 20, progress 0.25 gives 12.5.
 */
#include "engine/scheduling/Tween.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/scheduling/TweenDelegate.h"

namespace engine {

Tween* Tween::create(float seconds, const std::string& key, float from, float to) {
    auto* a = new Tween(seconds, key, from, to);
    a->autorelease();
    return a;
}

void Tween::start(Node* target) {
    TimedAction::start(target);
    delegate_ = dynamic_cast<TweenDelegate*>(target);
    // Without a delegate the tween still runs its full duration, with update() doing nothing.
    if (!delegate_) Log::error("actions", "tween '" + key_ + "'", "the node is not a tween delegate");
}

void Tween::update(float t) {
    if (delegate_ && target_) delegate_->updateTweenAction(from_ + (to_ - from_) * t, key_);
}

} // namespace engine
