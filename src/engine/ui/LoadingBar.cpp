/*
 * Draws a slice of the picture in proportion to the percent, cropping source and destination alike
 * so that the visible part keeps its scale. The full picture is first placed in the content size,
 * then cut.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"

namespace engine {

LoadingBar* LoadingBar::create() { return engine::initialized(new LoadingBar()); }

LoadingBar* LoadingBar::create(const std::string& name, float percent, PictureSource source) {
    LoadingBar* b = create();
    b->loadTexture(name, source);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::loadTexture(const std::string& name, PictureSource source) {
    SpriteFrame* f = SpriteFrame::load(name, source);
    // The earlier picture and size survive a failed load.
    if (!f) return false;
    picture_ = f;
    if (!fixedSize_) Node::setContentSize(f->getOriginalSize());
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN would pass through std::clamp unchanged. Infinity also becomes 0 here, not 100.
    if (!std::isfinite(percent)) percent = 0;
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setContentSize(const Size& size) {
    fixedSize_ = true;
    Node::setContentSize(size);
}

void LoadingBar::draw(Canvas& canvas, const DrawState& state) {
    if (!picture_ || percent_ <= 0 || state.opacity == 0) return;
    float f = percent_ / 100.0f;
    Rect src = picture_->getRect();
    Rect dest = picture_->getPlacementIn(getContentSize());
    // At 25 percent, a 200 wide source drawn 400 wide loses 150 and 300, leaving 50 and 100.
    float cutSrc = src.size.width * (1 - f), cutDest = dest.size.width * (1 - f);
    src.size.width -= cutSrc;
    dest.size.width -= cutDest;
    // Moving both origins by the cut keeps the right-hand part instead of the left.
    if (direction_ == Direction::right) {
        src.origin.x += cutSrc;
        dest.origin.x += cutDest;
    }
    canvas.drawTexture(picture_->getTexture(), src, dest, state.transform, state.tint(), false, false);
}

} // namespace engine
