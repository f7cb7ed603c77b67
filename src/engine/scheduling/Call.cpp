#include "engine/scheduling/Call.h"

#include "engine/base/RefPtr.h"

namespace engine {

Call* Call::create(std::function<void()> fn) {
    auto* a = new Call(std::move(fn));
    a->autorelease();
    return a;
}

void Call::start(Node* target) {
    Action::start(target);
    done_ = false;
}

float Call::advance(float dt) {
    if (done_) return dt;
    done_ = true;
    RefPtr<Call> keep(this);  // the function may stop the action that runs it
    if (fn_) {
        auto fn = fn_;
        fn();
    }
    return dt;
}

} // namespace engine
