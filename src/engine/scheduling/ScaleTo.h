#pragma once
// Scales its node to a scale over a duration.

#include "engine/scheduling/TimedAction.h"

namespace engine {

class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(float seconds, float scale);            // both axes
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float progress) override;
    Action* clone() const override { return create(duration_, endX_, endY_); }

private:
    ScaleTo(float seconds, float x, float y) : TimedAction(seconds), endX_(x), endY_(y) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

} // namespace engine
