#pragma once
// Something a node does over time: run it with node->runAction(action). The node's action list
// owns it from then on; it is stopped and dropped when it is done, when stopped by the node, or
// when the node is cleaned up. Actions step in the order they were started.
//
// Kinds: Delay, Call, Sequence, RepeatForever, MoveTo, MoveBy, ScaleTo, FadeTo, Show, Hide,
// Tween (drives a TweenDelegate), and the scene-file Timeline.

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

class Action : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    virtual void start(Node* target);     // binds to the node and takes its starting values
    virtual void stop();                  // unbinds (the node keeps the values reached)
    virtual float advance(float dt) = 0;  // moves on by dt seconds; returns the time left over once done
    virtual bool isDone() const = 0;      // finished; the action list drops it
    virtual Action* clone() const = 0;    // a fresh copy, not started

    void step(float dt) { advance(dt); }  // one frame
    Node* getTarget() const { return target_; }  // null when not running
    int getTag() const { return tag_; }   // -1 unless tagged
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

} // namespace engine
