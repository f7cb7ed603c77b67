/*
 * Pairs an event name with a callback, both set at construction; the dispatcher matches the name
 * and then runs the callback through call.
 */
#pragma once
// Listens for one named custom event.

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class CustomEvent;

class CustomListener : public EventListener {
public:
    static CustomListener* create(const std::string& eventName, std::function<void(CustomEvent*)> callback);

    const std::string& getEventName() const { return name_; }
    // An empty callback is allowed and makes this do nothing.
    void call(CustomEvent* e) const { if (callback_) callback_(e); }

private:
    CustomListener(const std::string& name, std::function<void(CustomEvent*)> cb)
        : EventListener(Kind::custom), name_(name), callback_(std::move(cb)) {}
    std::string name_;
    std::function<void(CustomEvent*)> callback_;
};

} // namespace engine
