// The screen-shape test of MyUtility, kept apart from the list texts it shares a class with.
#include "base/MyUtility.h"

#include "engine/device/Display.h"

bool MyUtility::is4InchDisplay() {
    const engine::Size& screen = engine::Display::shared().getFrameSize();
    float ratio = screen.height / screen.width;  // single precision, as the layouts were tuned
    return ratio >= 1.775f;
}
