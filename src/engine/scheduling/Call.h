#pragma once
// Calls a function once, on its first step, and is done.

#include <functional>

#include "engine/scheduling/Action.h"

namespace engine {

class Call : public Action {
public:
    static Call* create(std::function<void()> fn);  // the function to call
    void start(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    Action* clone() const override { return create(fn_); }

private:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool done_ = false;
};

} // namespace engine
