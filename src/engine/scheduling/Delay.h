#pragma once
// Waits: does nothing for a duration (a pause inside a Sequence).

#include "engine/scheduling/TimedAction.h"

namespace engine {

class Delay : public TimedAction {
public:
    static Delay* create(float seconds);  // waits this long
    void update(float) override {}
    Action* clone() const override { return create(duration_); }

private:
    using TimedAction::TimedAction;
};

} // namespace engine
