#pragma once
// Changes its node's opacity to a value over a duration.

#include <cstdint>

#include "engine/scheduling/TimedAction.h"

namespace engine {

class FadeTo : public TimedAction {
public:
    static FadeTo* create(float seconds, uint8_t opacity);  // 0 transparent .. 255 opaque
    void start(Node* target) override;
    void update(float progress) override;
    Action* clone() const override { return create(duration_, end_); }

private:
    FadeTo(float seconds, uint8_t end) : TimedAction(seconds), end_(end) {}
    uint8_t start_ = 255, end_;
};

} // namespace engine
