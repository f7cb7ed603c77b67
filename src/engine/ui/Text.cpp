/*
 * Lays text out into a run once per change and draws that run each frame. The text, font, size and
 * area setters store their value and call relayout(), which also sets the node's content size;
 * draw() refreshes only box, alignment and colour, so changing those needs no new layout.
 */
#include "engine/ui/Text.h"

#include "engine/render/Canvas.h"
#include "engine/render/TextLayout.h"

namespace engine {

Text* Text::create() {
    auto* t = new Text();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->relayout();
    t->autorelease();
    return t;
}

Text* Text::create(const std::string& text, const std::string& font, float size) {
    Text* t = create();
    t->font_ = font;
    t->size_ = size;
    t->text_ = text;
    t->relayout();
    return t;
}

// The same text keeps its layout: screens set their labels every frame.
void Text::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Text::setFontName(const std::string& font) {
    font_ = font;
    relayout();
}

void Text::setFontSize(float size) {
    // Zero or a negative size keeps the previous one.
    size_ = size > 0 ? size : size_;
    relayout();
}

void Text::setTextAreaSize(const Size& area) {
    area_ = area;
    relayout();
}

void Text::relayout() {
    run_ = TextLayout::layout(text_, TextLayout::resolveFont(font_), size_, area_.width);
    if (area_.width > 0 && area_.height > 0) run_.box = area_;
    setContentSize(run_.box);
}

void Text::draw(Canvas& canvas, const DrawState& state) {
    if (text_.empty()) return;
    run_.box = getContentSize();
    run_.hAlign = hAlign_;
    run_.vAlign = vAlign_;
    // Each channel is a product scaled back by 255 and cut to a whole number: 200 under a node
    // value of 128 gives 25600 / 255 = 100.
    Color4B c(static_cast<uint8_t>(textColor_.r * state.color.r / 255), static_cast<uint8_t>(textColor_.g * state.color.g / 255),
              static_cast<uint8_t>(textColor_.b * state.color.b / 255), static_cast<uint8_t>(textColor_.a * state.opacity / 255));
    if (c.a == 0) return;
    canvas.drawText(run_, state.transform, c);
}

} // namespace engine
