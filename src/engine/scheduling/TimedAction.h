#pragma once
// An action with a fixed duration that maps elapsed time to progress 0..1 and calls update()
// with it. A duration of 0 completes on its first step.

#include "engine/scheduling/Action.h"

namespace engine {

class TimedAction : public Action {
public:
    float getDuration() const { return duration_; }  // seconds
    float getElapsed() const { return elapsed_; }    // seconds since start

    void start(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float progress) = 0;         // progress 0..1

protected:
    explicit TimedAction(float duration);

    float duration_;
    float elapsed_ = 0.0f;
    bool done_ = false;
};

} // namespace engine
