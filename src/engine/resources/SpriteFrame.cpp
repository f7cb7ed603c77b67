/*
 * Builds frames from a texture and draws them into a node's box. Stretched drawing takes the
 * frame's whole rectangle and places it so that the trimmed border stays empty; cropped drawing
 * fills the whole box and cuts the source instead. Both draw nothing at zero opacity.
 */
#include "engine/resources/SpriteFrame.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/DrawState.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) { return create(texture, rect, Vec2(), rect.size); }

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createFromFile(const std::string& file) {
    Texture* t = TextureCache::shared().addImage(file);
    if (!t) return nullptr;
    return create(t, Rect(Vec2(), t->getPixelSize()));
}

SpriteFrame* SpriteFrame::load(const std::string& name, PictureSource source) {
    if (source == PictureSource::frame) return SpriteFrameCache::shared().getSpriteFrameByName(name);
    return createFromFile(name);
}

void SpriteFrame::drawStretched(Canvas& canvas, const Size& contentSize, const DrawState& state) const {
    if (state.opacity == 0) return;
    canvas.drawTexture(texture_.get(), rect_, getPlacementIn(contentSize), state.transform, state.tint(), false, false);
}

// A trimmed frame is cropped as the rectangle it keeps: the transparent border it lost is no
// part of a photo.
Rect SpriteFrame::getCropFor(const Size& contentSize) const {
    const Size& r = rect_.size;
    // An empty rectangle or box would make the scale below divide by zero or come out useless, so
    // the whole rectangle is returned.
    if (r.width <= 0 || r.height <= 0 || contentSize.width <= 0 || contentSize.height <= 0) return rect_;
    // The larger ratio covers the box on both axes. A 200x100 rectangle in a 50x50 box gives
    // max(0.25, 0.5) = 0.5, so a 100x100 part is kept, starting 50 pixels in from the left.
    const float scale = std::max(contentSize.width / r.width, contentSize.height / r.height);
    const float w = std::min(r.width, contentSize.width / scale), h = std::min(r.height, contentSize.height / scale);
    return Rect(rect_.origin.x + (r.width - w) * 0.5f, rect_.origin.y + (r.height - h) * 0.5f, w, h);
}

void SpriteFrame::drawCropped(Canvas& canvas, const Size& contentSize, const DrawState& state) const {
    if (state.opacity == 0) return;
    canvas.drawTexture(texture_.get(), getCropFor(contentSize), Rect(Vec2(), contentSize), state.transform, state.tint(), false, false);
}

Rect SpriteFrame::getPlacementIn(const Size& contentSize) const {
    // With no original size there is nothing to scale by, so the frame fills the box.
    if (originalSize_.width <= 0 || originalSize_.height <= 0) return Rect(Vec2(), contentSize);
    float sx = contentSize.width / originalSize_.width, sy = contentSize.height / originalSize_.height;
    // A 60x40 rectangle from a 100x100 original with offset (5, -10) starts at (20 + 5, 30 - 10) =
    // (25, 20). In a 200x200 node everything doubles: 120x80 at (50, 40).
    float x = (originalSize_.width - rect_.size.width) * 0.5f + offset_.x;
    float y = (originalSize_.height - rect_.size.height) * 0.5f + offset_.y;
    return Rect(x * sx, y * sy, rect_.size.width * sx, rect_.size.height * sy);
}

} // namespace engine
