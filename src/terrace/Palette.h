#pragma once
// The colours the code itself sets on labels and layers. They are the UI kit of the art's
// palette (assets/pipeline/palette.py: UI_TEXT, UI_TEXT_WARN, UI_DIM); the scene files carry
// the same values, and a test keeps the two palettes equal.

#include "engine/math/Color3B.h"

namespace Palette {

constexpr engine::Color3B kText{137, 70, 20};       // the brown of every label
constexpr engine::Color3B kTextWarn{246, 92, 92};   // sold out, not enough shells
constexpr engine::Color3B kDim{38, 24, 24};         // behind a popup, around the camera's frame

} // namespace Palette
