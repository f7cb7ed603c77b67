#pragma once
// A text label in a TrueType font (the Chinese font unless another is named). Without an area
// it is as large as its text; with an area (setTextAreaSize) the text is broken to the area's
// width and aligned inside it. The text colour multiplies with the node's colour and opacity.

#include <string>

#include "engine/math/Color4B.h"
#include "engine/render/TextRun.h"
#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
public:
    static Text* create();                                                     // empty
    static Text* create(const std::string& text, const std::string& font, float size);  // font "" = the Chinese font

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);                                 // a file through the search paths
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setTextAreaSize(const Size& area);                                    // (0, 0): as large as the text
    const Size& getTextAreaSize() const { return area_; }                      // the area the text is broken in
    void setTextHorizontalAlignment(TextHAlign a) { hAlign_ = a; }
    void setTextVerticalAlignment(TextVAlign a) { vAlign_ = a; }
    TextHAlign getTextHorizontalAlignment() const { return hAlign_; }
    TextVAlign getTextVerticalAlignment() const { return vAlign_; }
    const TextRun& getRun() const { return run_; }                             // the laid-out lines

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    Text() = default;
    void relayout();

    std::string text_;
    std::string font_;
    float size_ = 24.0f;
    Color4B textColor_;
    Size area_;
    TextHAlign hAlign_ = TextHAlign::left;
    TextVAlign vAlign_ = TextVAlign::top;
    TextRun run_;
};

} // namespace engine
