#pragma once
// Runs actions one after the other; time left over by one goes to the next in the same frame.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scheduling/Action.h"

namespace engine {

class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);  // in this order (nulls are skipped)
    static Sequence* create(const std::vector<Action*>& actions);
    void start(Node* target) override;
    void stop() override;
    float advance(float dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }
    Action* clone() const override;

private:
    std::vector<RefPtr<Action>> actions_;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
