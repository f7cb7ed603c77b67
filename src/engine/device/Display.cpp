/*
 * Keeps the screen's size and density within usable values and relates pixels to the scene
 * runner's design units.
 */
#include "engine/device/Display.h"

#include "engine/base/Log.h"
#include "engine/core/SceneRunner.h"

namespace engine {

Display& Display::shared() {
    static Display display;
    return display;
}

void Display::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        Log::error("display", "frame size", "must be positive");
        // A refused size leaves the previous one in force.
        return;
    }
    frame_ = pixels;
}

void Display::setDPI(float dpi) { dpi_ = dpi > 0 ? dpi : 160.0f; }

// A frame 1280 pixels wide over a 640-unit design gives 2.
float Display::getScaleX() const { return frame_.width / SceneRunner::shared().getDesignSize().width; }
float Display::getScaleY() const { return frame_.height / SceneRunner::shared().getDesignSize().height; }

} // namespace engine
