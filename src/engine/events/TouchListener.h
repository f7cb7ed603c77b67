#pragma once
// Follows single fingers. onTouchBegan decides: returning true claims the finger, and only a
// claiming listener gets its moved, ended and cancelled phases. A swallowing listener that claims
// a finger keeps it from every listener after it.

#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

class TouchListener : public EventListener {
public:
    static TouchListener* create();  // no callbacks, not swallowing

    std::function<bool(Touch*, Event*)> onTouchBegan;      // true claims the finger
    std::function<void(Touch*, Event*)> onTouchMoved;      // claimed fingers only
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }     // claimed fingers go no further
    bool isSwallowTouches() const { return swallow_; }

private:
    TouchListener() : EventListener(Kind::touchOneByOne) {}
    bool swallow_ = false;
};

} // namespace engine
