/*
 * Keeps the loaded frame and reads size and fit at each draw, so changing either needs no reload.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create() { return engine::initialized(new ImageView()); }

ImageView* ImageView::create(const std::string& name, PictureSource source) {
    ImageView* v = create();
    // A failed load still returns the view, which then draws nothing.
    if (v) v->loadTexture(name, source);
    return v;
}

bool ImageView::loadTexture(const std::string& name, PictureSource source) {
    SpriteFrame* f = SpriteFrame::load(name, source);
    if (!f) return false;
    picture_ = f;
    // Calls the base version because the override would set fixedSize_, and later pictures could
    // no longer resize the view.
    if (!fixedSize_) Node::setContentSize(f->getOriginalSize());
    return true;
}

void ImageView::setContentSize(const Size& size) {
    fixedSize_ = true;
    Node::setContentSize(size);
}

void ImageView::draw(Canvas& canvas, const DrawState& state) {
    if (!picture_) return;
    if (fit_ == Fit::crop) picture_->drawCropped(canvas, getContentSize(), state);
    else picture_->drawStretched(canvas, getContentSize(), state);
}

} // namespace engine
