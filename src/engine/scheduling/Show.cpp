/*
 * Sets the node's visibility on the first advance after a start and returns the full step, using
 * up no time.
 */
#include "engine/scheduling/Show.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() {
    auto* a = new Show(true);
    a->autorelease();
    return a;
}

Show* Show::hide() {
    auto* a = new Show(false);
    a->autorelease();
    return a;
}

float Show::advance(float dt) {
    if (!done_ && target_) target_->setVisible(visible_);
    done_ = true;
    return dt;
}

} // namespace engine
