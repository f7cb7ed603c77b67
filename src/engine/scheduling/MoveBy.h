#pragma once
// Moves its node by an offset over a duration, from wherever it is when the action starts.

#include "engine/math/Vec2.h"
#include "engine/scheduling/TimedAction.h"

namespace engine {

class MoveBy : public TimedAction {
public:
    static MoveBy* create(float seconds, const Vec2& offset);  // total displacement
    void start(Node* target) override;
    void update(float progress) override;
    Action* clone() const override { return create(duration_, offset_); }

private:
    MoveBy(float seconds, const Vec2& offset) : TimedAction(seconds), offset_(offset) {}
    Vec2 start_, offset_;
};

} // namespace engine
