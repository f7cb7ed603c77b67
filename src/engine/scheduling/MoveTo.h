#pragma once
// Moves its node in a straight line to a position over a duration.

#include "engine/math/Vec2.h"
#include "engine/scheduling/TimedAction.h"

namespace engine {

class MoveTo : public TimedAction {
public:
    static MoveTo* create(float seconds, const Vec2& position);  // ends exactly at position
    void start(Node* target) override;
    void update(float progress) override;
    Action* clone() const override { return create(duration_, end_); }

private:
    MoveTo(float seconds, const Vec2& end) : TimedAction(seconds), end_(end) {}
    Vec2 start_, end_;
};

} // namespace engine
