/*
 * Whatever the source, a picture becomes a SpriteFrame and goes through setSpriteFrame, which
 * keeps the frame and the content size in step. The factories return null when no frame can be
 * had, while the setters that take a name return false and leave the current picture alone.
 * Drawing reads only the stored frame, the flips and the state handed down the tree.
 */
#include "engine/core/Sprite.h"

#include "engine/render/Canvas.h"
#include "engine/resources/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() {
    auto* s = new Sprite();
    // The sprite is handed to the release pool, so a caller must add it to a parent or keep a
    // reference before the pool drains.
    s->init();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    SpriteFrame* f = SpriteFrame::createFromFile(file);
    return f ? createWithSpriteFrame(f) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(name);
    return f ? createWithSpriteFrame(f) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    SpriteFrame* f = SpriteFrame::create(texture, rect);
    return f ? createWithSpriteFrame(f) : nullptr;
}

bool Sprite::setTexture(const std::string& file) {
    SpriteFrame* f = SpriteFrame::createFromFile(file);
    if (!f) return false;
    setSpriteFrame(f);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A null frame removes the picture but leaves the content size as it was.
    if (frame) setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!f) return false;
    setSpriteFrame(f);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    // The new rectangle is cut from the current frame's texture, so without a picture there is
    // nothing to cut from.
    if (!frame_) return;
    setSpriteFrame(SpriteFrame::create(frame_->getTexture(), rect));
}

void Sprite::draw(Canvas& canvas, const DrawState& state) {
    if (!frame_ || state.opacity == 0) return;
    // The placement is worked out from the current content size at each draw, so a size set after
    // the frame is taken into account.
    canvas.drawTexture(frame_->getTexture(), frame_->getRect(), frame_->getPlacementIn(getContentSize()), state.transform,
                       state.tint(), flipX_, flipY_);
}

} // namespace engine
