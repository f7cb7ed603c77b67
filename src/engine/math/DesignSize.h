#pragma once
// The design space every screen is laid out in: 640 x 1136 world units, a portrait phone
// screen. The scene runner, the viewport, the window and the display start from it.

#include "engine/math/Size.h"

namespace engine {

constexpr Size kDesignSize{640.0f, 1136.0f};

} // namespace engine
