#pragma once
// The physical screen (or window) the game is shown on: its size in pixels, its density, and
// how design units map to pixels. The game lays itself out in design units (the scene runner's
// design size); these figures are for screen-shape tests and for physical measures such as a
// drag threshold in inches. Defaults: a 640 x 1136 screen at 160 DPI, until the desktop window
// or a test says otherwise. An unknown density (0 or less) counts as 160 DPI.

#include "engine/math/DesignSize.h"
#include "engine/math/Size.h"

namespace engine {

class Display {
public:
    static Display& shared();

    const Size& getFrameSize() const { return frame_; }  // the screen in pixels
    void setFrameSize(const Size& pixels);               // the window (or test) tells
    float getDPI() const { return dpi_; }                // dots per inch of the screen
    void setDPI(float dpi);                              // <= 0: unknown, counts as 160
    float getScaleX() const;                             // pixels per design unit, across
    float getScaleY() const;                             // pixels per design unit, up

private:
    Display() = default;
    Size frame_ = kDesignSize;
    float dpi_ = 160.0f;
};

} // namespace engine
