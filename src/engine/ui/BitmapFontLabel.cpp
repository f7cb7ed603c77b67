/*
 * Turns the text into a list of placed glyphs when the text or font changes, and draws from that
 * list each frame. Setting either one leads to relayout(), which also updates the content size.
 */
#include "engine/ui/BitmapFontLabel.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"

namespace engine {

BitmapFontLabel* BitmapFontLabel::create() { return engine::initialized(new BitmapFontLabel()); }

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile) {
    BitmapFontLabel* l = create();
    // Assigned directly, so that the text is laid out once, together with the font.
    l->text_ = text;
    l->setFntFile(fntFile);
    return l;
}

bool BitmapFontLabel::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = BitmapFont::load(fntFile);
    relayout();
    return font_ != nullptr;
}

void BitmapFontLabel::setString(const std::string& text) {
    // A label without glyphs, for instance one still lacking its font, is laid out again even for
    // the same text.
    if (text == text_ && !glyphs_.empty()) return;
    text_ = text;
    relayout();
}

void BitmapFontLabel::relayout() {
    glyphs_.clear();
    // After a failed load the old glyphs are gone too, so nothing of the previous font remains.
    if (!font_) {
        setContentSize(Size());
        return;
    }
    Size size;
    std::vector<uint32_t> missing;
    glyphs_ = font_->layout(text_, size, &missing);
    if (!missing.empty()) Log::error("bitmap fonts", fntFile_, "lacks " + std::to_string(missing.size()) + " character(s) of \"" + text_ + "\"");
    setContentSize(size);
}

void BitmapFontLabel::draw(Canvas& canvas, const DrawState& state) {
    if (!font_ || state.opacity == 0) return;
    for (const BitmapFont::Placed& p : glyphs_) {
        Rect dest(p.x, p.y, p.glyph->rect.size.width, p.glyph->rect.size.height);
        canvas.drawTexture(font_->getTexture(), p.glyph->rect, dest, state.transform, state.tint(), false, false);
    }
}

} // namespace engine
