#pragma once
// A one-line label drawn with the glyph pictures of a bitmap font (.fnt), used for the shell
// counts and prices. As large as its text. A character the font lacks is skipped and reported
// once per label text.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/BitmapFont.h"
#include "engine/ui/Widget.h"

namespace engine {

class BitmapFontLabel : public Widget {
public:
    static BitmapFontLabel* create();                                                 // no font yet
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile);

    bool setFntFile(const std::string& fntFile);          // false (reported) when missing or malformed
    const std::string& getFntFile() const { return fntFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    BitmapFontLabel() = default;
    void relayout();

    std::string text_;
    std::string fntFile_;
    RefPtr<BitmapFont> font_;
    std::vector<BitmapFont::Placed> glyphs_;
};

} // namespace engine
