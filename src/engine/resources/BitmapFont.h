#pragma once
// A bitmap font in the AngelCode text format (.fnt): "common lineHeight= base=", one "page"
// line (the glyph picture, beside the .fnt file), and a "char id= x= y= width= height=
// xoffset= yoffset= xadvance=" line per glyph (id is the Unicode code point). Loaded once
// per file and shared by every label using it.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class BitmapFont : public RefCounted {
public:
    struct Glyph {
        Rect rect;           // in the page's pixels, origin top left
        float xOffset = 0;   // from the pen to the glyph's left edge
        float yOffset = 0;   // from the line's top to the glyph's top edge
        float xAdvance = 0;  // pen movement after the glyph
    };
    struct Placed {
        const Glyph* glyph;
        float x, y;          // lower left corner of the glyph in the label (y up)
    };

    static BitmapFont* load(const std::string& fntFile);   // cached; null (reported) when missing or malformed
    static BitmapFont* parse(const std::string& text, const std::string& pageFolder, std::string& error);  // from text
    static void removeUnused();                            // forgets fonts no label uses

    float getLineHeight() const { return lineHeight_; }
    Texture* getTexture() const { return texture_.get(); }
    const Glyph* glyphFor(uint32_t codePoint) const;       // null when the font lacks it
    std::vector<Placed> layout(const std::string& utf8, Size& size, std::vector<uint32_t>* missing) const;  // one line of glyphs and its size

private:
    BitmapFont() = default;
    float lineHeight_ = 0;
    float base_ = 0;
    RefPtr<Texture> texture_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

} // namespace engine
