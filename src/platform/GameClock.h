#pragma once
// The game clock as the platform layer reads it (seconds since the epoch, the developer
// console's offset included).

#include <cstdint>

namespace platform {

class GameClock {
public:
    static int64_t now();   // whole seconds since the epoch
};

} // namespace platform
