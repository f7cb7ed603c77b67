#pragma once
// A laid-out piece of text, ready to draw: the lines are already broken to fit the box.
// Coordinates are the node's own space (origin lower left, y up); the box is the node's
// content size.

#include <string>
#include <vector>

#include "engine/math/Size.h"

namespace engine {

enum class TextHAlign { left, center, right };
enum class TextVAlign { top, center, bottom };

struct TextRun {
    std::string fontFile;            // full path of the TrueType font
    float fontSize = 24.0f;          // in points
    std::vector<std::string> lines;  // UTF-8, top line first
    std::vector<float> lineWidths;   // measured width of each line
    float lineHeight = 24.0f;        // distance between baselines
    float ascent = 20.0f;            // baseline below the top of a line
    Size box;                        // area the lines are aligned in
    TextHAlign hAlign = TextHAlign::left;
    TextVAlign vAlign = TextVAlign::top;
};

} // namespace engine
