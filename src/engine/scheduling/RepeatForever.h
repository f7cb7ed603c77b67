#pragma once
// Runs an action again and again; never done (stop it or its node).

#include "engine/base/RefPtr.h"
#include "engine/scheduling/Action.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);  // the action to repeat
    void start(Node* target) override;
    void stop() override;
    float advance(float dt) override;
    bool isDone() const override { return false; }
    Action* clone() const override { return create(inner_->clone()); }

private:
    RefPtr<Action> inner_;
};

} // namespace engine
