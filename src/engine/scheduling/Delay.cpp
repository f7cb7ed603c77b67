/*
 * Makes autoreleased waiting actions, whose updates change nothing on the node.
 */
#include "engine/scheduling/Delay.h"

namespace engine {

Delay* Delay::create(float seconds) {
    auto* a = new Delay(seconds);
    a->autorelease();
    return a;
}

} // namespace engine
