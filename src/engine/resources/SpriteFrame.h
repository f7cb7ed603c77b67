#pragma once
// A picture to show: a texture and the rectangle of it to use (texture pixels, origin top left).
// A whole picture file is a frame too; sprite sheets hold many frames of one texture.
// `originalSize` is the size of the picture before the sheet trimmed transparent borders, and
// `offset` where the trimmed rectangle sits inside it (from the centre, y up).

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;
struct DrawState;

// Where a widget's picture comes from: a picture file, or a frame of a loaded sprite sheet.
enum class PictureSource { file, frame };

class SpriteFrame : public RefCounted {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);  // untrimmed part of a texture
    static SpriteFrame* create(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createFromFile(const std::string& file);      // the whole picture; null (reported) when missing
    static SpriteFrame* load(const std::string& name, PictureSource source);  // a file or a cached frame; null (reported) when missing

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }               // in texture pixels
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }  // the content size a sprite of it gets
    Rect getPlacementIn(const Size& contentSize) const;          // where the trimmed rectangle lands in a node of that size
    void drawStretched(Canvas& canvas, const Size& contentSize, const DrawState& state) const;  // fills a node of that size
    Rect getCropFor(const Size& contentSize) const;              // the centre part of the rectangle in that size's shape
    void drawCropped(Canvas& canvas, const Size& contentSize, const DrawState& state) const;    // fills it with that part, evenly scaled

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
