/*
 * Keeps one entry per node with strong references to its running actions, and steps a copied list
 * each frame. An action's target pointer tells whether it still runs, so it is checked again
 * before each step. Entries sit in a vector, so a pointer to one must be looked up again after
 * action code has run, as that code may add or remove entries.
 */
#include "engine/scheduling/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) return &e;
    }
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const Entry& e : entries_) {
        if (e.target == target) return &e;
    }
    return nullptr;
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) {
        Log::error("actions", "run", "no action or no node");
        return;
    }
    if (action->getTarget()) {
        Log::error("actions", "run", "the action already runs on a node; run a clone");
        return;
    }
    Entry* e = find(target);
    if (!e) {
        // A pause set before the node had an entry carries over into the new one.
        entries_.push_back(Entry{target, {}, pausedBeforeFirstAction_.count(target) > 0});
        e = &entries_.back();
    }
    // The list holds its reference before start() runs, and the entry pointer is not used after
    // it.
    e->actions.emplace_back(action);
    action->start(target);
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e) return;
    auto it = std::find_if(e->actions.begin(), e->actions.end(), [&](const RefPtr<Action>& a) { return a.get() == action; });
    // An action run inside another has a target but is not in the list, so it is left alone here.
    if (it == e->actions.end()) return;
    // Erasing may drop the last other reference, and stop() still has to run on the action.
    RefPtr<Action> keep = *it;
    e->actions.erase(it);
    keep->stop();
}

void ActionManager::removeByTag(int tag, Node* target, bool all) {
    Entry* e = find(target);
    if (!e) return;
    // The index stays put after a removal, because the next action slides into the freed slot.
    for (size_t i = 0; i < e->actions.size();) {
        if (e->actions[i]->getTag() == tag) {
            RefPtr<Action> keep = e->actions[i];
            e->actions.erase(e->actions.begin() + static_cast<long>(i));
            keep->stop();
            if (!all) return;
            e = find(target);  // stop() may have changed the list
            if (!e) return;
        } else {
            ++i;
        }
    }
}

void ActionManager::removeAll(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    std::vector<RefPtr<Action>> stopped;
    // The list is emptied before any stop() runs, so actions added by one of them are kept.
    stopped.swap(e->actions);
    for (auto& a : stopped) a->stop();
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions) {
        if (a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::count(const Node* target) const {
    const Entry* e = find(target);
    return e ? e->actions.size() : 0;
}

// Without an entry the pause is noted aside until add() creates one.
void ActionManager::pause(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
    else pausedBeforeFirstAction_[target] = true;
}

void ActionManager::resume(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
    pausedBeforeFirstAction_.erase(target);
}

bool ActionManager::isPaused(const Node* target) const {
    const Entry* e = find(target);
    return e ? e->paused : pausedBeforeFirstAction_.count(target) > 0;
}

void ActionManager::forget(const Node* target) {
    pausedBeforeFirstAction_.erase(target);
    Entry* e = find(target);
    if (!e) return;
    std::vector<RefPtr<Action>> stopped;
    stopped.swap(e->actions);
    // The entry is gone before the actions stop, so a stop() that looks for this node finds
    // nothing of it.
    entries_.erase(entries_.begin() + (e - entries_.data()));
    for (auto& a : stopped) a->stop();
}

void ActionManager::tick(float dt) {
    // a snapshot, so that actions started or stopped during the frame cannot upset the walk
    std::vector<std::pair<Node*, std::vector<RefPtr<Action>>>> work;
    work.reserve(entries_.size());
    for (const Entry& e : entries_) {
        if (!e.paused && !e.actions.empty()) work.emplace_back(e.target, e.actions);
    }
    for (auto& [target, actions] : work) {
        for (RefPtr<Action>& a : actions) {
            if (a->getTarget() != target) continue;  // stopped meanwhile
            // Looked up for each action, since an earlier step may have moved the entries; a node
            // paused or forgotten during the frame skips its remaining actions.
            Entry* e = find(target);
            if (!e || e->paused) break;
            a->step(dt);
            // An action that stopped itself during its step has no target and needs no removal.
            if (a->getTarget() == target && a->isDone()) remove(a.get());
        }
    }
    // Empty entries go only after the walk; a paused one stays because it holds the node's pause
    // flag.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.actions.empty() && !e.paused; }),
                   entries_.end());
}

} // namespace engine
