/*
 * Creates autoreleased custom listeners, so whoever keeps one must hold a reference.
 */
#include "engine/events/CustomListener.h"

namespace engine {

CustomListener* CustomListener::create(const std::string& eventName, std::function<void(CustomEvent*)> callback) {
    auto* l = new CustomListener(eventName, std::move(callback));
    l->autorelease();
    return l;
}

} // namespace engine
