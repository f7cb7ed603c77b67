#pragma once
// The base of touch and custom listeners. A listener is registered with the scene runner's
// EventDispatcher either with a fixed priority (lower runs first, negative before the scene
// graph) or with scene-graph priority (runs in drawing order, front first). A scene-graph
// listener belongs to its node; a fixed-priority one to the owner node it was added with, or,
// with none, to the application. One that belongs to a node takes part only while the node is
// in the running scene and is removed when the node is cleaned up (EventDispatcher.h).

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

class EventListener : public RefCounted {
public:
    enum class Kind { touchOneByOne, custom };

    Kind getKind() const { return kind_; }
    void setEnabled(bool on) { enabled_ = on; }     // a disabled listener is skipped
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }         // the node it belongs to (scene-graph node or owner); null: the app's
    int getFixedPriority() const { return priority_; }  // fixed priority; 0 for scene-graph listeners
    bool isRegistered() const { return registered_; }   // currently with the dispatcher

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool removed_ = false;
    Node* node_ = nullptr;
    int priority_ = 0;
    unsigned long order_ = 0;
};

} // namespace engine
