#pragma once
// Makes its node visible (or hidden, with Show::hide()) at once.

#include "engine/scheduling/Action.h"

namespace engine {

class Show : public Action {
public:
    static Show* create();   // shows the node
    static Show* hide();     // hides the node
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    void start(Node* target) override { Action::start(target); done_ = false; }
    Action* clone() const override { return visible_ ? create() : hide(); }

private:
    explicit Show(bool visible) : visible_(visible) {}
    bool visible_;
    bool done_ = false;
};

} // namespace engine
