/*
 * Builds the mapping from design space to pixels: fit() derives the scale from the surface,
 * exact() the surface from the scale.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::fit(const Size& design, const Size& pixels) {
    Viewport v;
    v.design = design;
    v.pixels = pixels;
    if (design.width <= 0 || design.height <= 0) return v;
    // A 640 x 960 design on 800 x 960 pixels gets scale 1 and side margins of 80.
    v.scale = std::min(pixels.width / design.width, pixels.height / design.height);
    v.offsetX = (pixels.width - design.width * v.scale) * 0.5f;
    v.offsetY = (pixels.height - design.height * v.scale) * 0.5f;
    return v;
}

Viewport Viewport::exact(const Size& design, float scale) {
    Viewport v;
    v.design = design;
    v.scale = scale;
    v.pixels = Size(design.width * scale, design.height * scale);
    return v;
}

} // namespace engine
