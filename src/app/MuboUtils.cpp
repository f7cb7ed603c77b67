/*
 * Compares proportions, not size: 1080 wide is small below 1917 high.
 */
#include "app/MuboUtils.h"

#include "engine/device/Display.h"

bool MuboUtils::isSmallScreen() {
    const engine::Size& screen = engine::Display::shared().getFrameSize();
    return screen.height < screen.width / 960.0f * 1704.0f;
}
