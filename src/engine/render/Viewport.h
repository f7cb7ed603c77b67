#pragma once
// How the design space (kDesignSize by default, origin lower left, y up) lands on a pixel
// surface: scaled uniformly to fit, centred, the rest left black. The window and off-screen
// pictures share it, and the desktop maps mouse positions back through it.

#include "engine/math/DesignSize.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Viewport {
    Size design = kDesignSize;     // world units shown
    Size pixels = kDesignSize;     // surface size in pixels
    float scale = 1.0f;            // pixels per world unit
    float offsetX = 0.0f;          // left margin in pixels
    float offsetY = 0.0f;          // top margin in pixels

    static Viewport fit(const Size& design, const Size& pixels);  // uniform scale, centred
    static Viewport exact(const Size& design, float scale);       // pixels = design x scale, no margins

    Vec2 toPixels(const Vec2& world) const { return {offsetX + world.x * scale, offsetY + (design.height - world.y) * scale}; }
    Vec2 toWorld(const Vec2& pixel) const { return {(pixel.x - offsetX) / scale, design.height - (pixel.y - offsetY) / scale}; }
};

} // namespace engine
