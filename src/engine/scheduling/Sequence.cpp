/*
 * Feeds each time step to the current action and passes what it returns on to the next; an
 * unfinished action ends the step. An action is started only when its turn comes.
 */
#include "engine/scheduling/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* s = new Sequence();
    for (Action* a : actions) {
        if (a) s->actions_.emplace_back(a);
    }
    s->autorelease();
    return s;
}

void Sequence::start(Node* target) {
    Action::start(target);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Finished actions were already stopped in advance(), and later ones have not started.
    if (index_ < actions_.size() && currentStarted_) actions_[index_]->stop();
    Action::stop();
}

float Sequence::advance(float dt) {
    // An action may drop the last outside reference to this sequence while it runs.
    RefPtr<Sequence> keep(this);
    float left = dt;
    while (index_ < actions_.size()) {
        Node* target = target_;
        if (!target) return 0.0f;  // stopped by one of its own actions
        Action* current = actions_[index_];
        if (!currentStarted_) {
            current->start(target);
            currentStarted_ = true;
        }
        left = current->advance(left);
        // The sequence was stopped inside that call, and stop() has then already stopped the
        // current action.
        if (!target_) return 0.0f;
        if (!current->isDone()) return 0.0f;
        current->stop();
        ++index_;
        currentStarted_ = false;
    }
    return left;
}

Action* Sequence::clone() const {
    std::vector<Action*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

} // namespace engine
