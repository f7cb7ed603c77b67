#pragma once
// Measures text for text labels with SDL_ttf and breaks it into lines with LineBreaker, so a
// label knows its size without any renderer (headless tests included). The default font is
// WenQuanYi Micro Hei (/usr/share/fonts/truetype/wqy/wqy-microhei.ttc), which covers the
// Chinese texts. The renderer draws the lines exactly as laid out here. When a font cannot be
// opened, widths are estimated (half the size per Latin letter, the size per other character)
// and reported once.

#include <string>

#include "engine/render/TextRun.h"

namespace engine {

class TextLayout {
public:
    static const std::string& defaultFontFile();            // the Chinese font
    static std::string resolveFont(const std::string& name);  // "" or unknown -> default; else through the search paths
    static TextRun layout(const std::string& utf8, const std::string& fontFile, float fontSize,
                          float maxWidth);                  // lines broken to maxWidth (0: only at newlines); box = measured size
    static float measureWidth(const std::string& utf8, const std::string& fontFile, float fontSize);  // one line, no breaking
};

} // namespace engine
