/*
 * Creates autoreleased touch listeners; whoever keeps one must retain it.
 */
#include "engine/events/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

} // namespace engine
