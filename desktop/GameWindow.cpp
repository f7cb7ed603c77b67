#include "desktop/GameWindow.h"

#include "base/Settings.h"
#include "engine/resources/FileUtils.h"

namespace platform {

engine::WindowOptions GameWindow::options() {
    engine::WindowOptions options;
    options.title = Settings::getInstance().get("window_title", kDefaultTitle);
    // A window without its icon is still the game: a build without res/ shows the system's.
    options.icon = engine::FileUtils::shared().findFullPath(kIcon);
    // draw_every_frame=1 draws unchanged frames too: the reference the idle benchmark compares with.
    options.drawsEveryFrame = Settings::getInstance().get("draw_every_frame") == "1";
    return options;
}

} // namespace platform
