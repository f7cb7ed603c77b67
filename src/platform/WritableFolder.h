#pragma once
// The game's writable folder as the platform layer finds it (ZURURIVA_DATA_DIR, else the
// current folder), made when missing.

#include <string>

namespace platform {

class WritableFolder {
public:
    static std::string path();
};

} // namespace platform
