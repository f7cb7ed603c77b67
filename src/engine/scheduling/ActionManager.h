#pragma once
// The running actions of every node, stepped once per frame: nodes in the order their first
// action started, each node's actions in the order they started. Actions may start and stop
// anything (their own node included) while they run.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scheduling/Action.h"

namespace engine {

class Node;

class ActionManager {
public:
    void add(Action* action, Node* target);       // starts it on the node
    void remove(Action* action);                  // stops it
    void removeByTag(int tag, Node* target, bool all);  // first (or every) action of the node with the tag
    void removeAll(Node* target);                 // every action of the node
    Action* getByTag(int tag, const Node* target) const;  // first running action with the tag
    size_t count(const Node* target) const;       // actions running on the node

    void pause(const Node* target);               // holds the node's actions
    void resume(const Node* target);
    bool isPaused(const Node* target) const;
    void forget(const Node* target);              // a node is going away: drops its actions and pause state

    void tick(float dt);                          // one frame

private:
    struct Entry {
        Node* target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, bool> pausedBeforeFirstAction_;
};

} // namespace engine
