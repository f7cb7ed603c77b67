#pragma once
// The desktop game's window: its name is the setting window_title (by default the name the
// game's banner uses), its icon the game's icon from res/ (the same pictures an installed
// package puts into the desktop's icon theme).

#include "engine/render/SdlWindow.h"

#include <string>

namespace platform {

class GameWindow {
public:
    static constexpr const char* kDefaultTitle = "祖鲁瓦的海边露台";
    static constexpr const char* kIcon = "res/icon/zururiva_128.png";   // through the resource root

    static engine::WindowOptions options();   // title and icon filled in, the rest as the engine's defaults
};

} // namespace platform
