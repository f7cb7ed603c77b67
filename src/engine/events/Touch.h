#pragma once
// One finger on the screen, in world (design) coordinates. The same object is handed to every
// phase of that finger, began to ended or cancelled.

#include "engine/math/Vec2.h"

namespace engine {

class Touch {
public:
    Touch(int id, const Vec2& where, double time) : id_(id), start_(where), previous_(where), location_(where), startTime_(time) {}

    int getId() const { return id_; }                          // the finger
    const Vec2& getLocation() const { return location_; }      // where it is now
    const Vec2& getPreviousLocation() const { return previous_; }  // where it was at the last event
    const Vec2& getStartLocation() const { return start_; }    // where it came down
    Vec2 getDelta() const { return location_ - previous_; }    // movement since the last event
    double getStartTime() const { return startTime_; }         // scene runner time when it came down

    void moveTo(const Vec2& where) { previous_ = location_; location_ = where; }  // used by the dispatcher

private:
    int id_;
    Vec2 start_, previous_, location_;
    double startTime_;
};

} // namespace engine
