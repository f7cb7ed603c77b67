/*
 * Sets and clears the target pointer that marks an action as running.
 */
#include "engine/scheduling/Action.h"

namespace engine {

void Action::start(Node* target) { target_ = target; }
void Action::stop() { target_ = nullptr; }

} // namespace engine
