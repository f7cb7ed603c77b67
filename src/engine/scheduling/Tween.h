#pragma once
// Moves a number from one value to another over a duration and hands each frame's value to its
// node, which must be a TweenDelegate (anything else is reported once and left alone).

#include <string>

#include "engine/scheduling/TimedAction.h"

namespace engine {

class TweenDelegate;

class Tween : public TimedAction {
public:
    static Tween* create(float seconds, const std::string& key, float from, float to);  // key is passed through
    void start(Node* target) override;
    void update(float progress) override;
    Action* clone() const override { return create(duration_, key_, from_, to_); }

private:
    Tween(float seconds, const std::string& key, float from, float to)
        : TimedAction(seconds), key_(key), from_(from), to_(to) {}
    std::string key_;
    float from_, to_;
    TweenDelegate* delegate_ = nullptr;
};

} // namespace engine
