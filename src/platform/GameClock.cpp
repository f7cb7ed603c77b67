/*
 * Reads the system's wall clock, which can jump when it is set.
 */
#include "platform/GameClock.h"

#include <ctime>

namespace platform {

int64_t GameClock::now() { return static_cast<int64_t>(std::time(nullptr)); }

} // namespace platform
