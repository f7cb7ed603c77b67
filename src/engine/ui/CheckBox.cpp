/*
 * Keeps a selected flag that each tap flips, and draws the background with the cross on top while
 * the flag is set. Both pictures are stretched to the same content size, which follows the
 * background until a size is set.
 */
#include "engine/ui/CheckBox.h"

namespace engine {

CheckBox* CheckBox::create() { return engine::initialized(new CheckBox()); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, PictureSource source) {
    CheckBox* c = create();
    if (c) c->loadTextures(background, cross, "", "", source);
    return c;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, PictureSource source) {
    // All four pictures are replaced on each call; an empty name clears that picture.
    background_ = background.empty() ? nullptr : SpriteFrame::load(background, source);
    cross_ = cross.empty() ? nullptr : SpriteFrame::load(cross, source);
    backgroundDisabled_ = backgroundDisabled.empty() ? nullptr : SpriteFrame::load(backgroundDisabled, source);
    crossDisabled_ = crossDisabled.empty() ? nullptr : SpriteFrame::load(crossDisabled, source);
    // The override here would set fixedSize_ and freeze the size at this first picture.
    if (background_ && !fixedSize_) Node::setContentSize(background_->getOriginalSize());
}

void CheckBox::setContentSize(const Size& size) {
    fixedSize_ = true;
    Node::setContentSize(size);
}

void CheckBox::onTapEnded() {
    selected_ = !selected_;
    if (listener_) {
        // Called through a copy, since the listener may replace itself with addEventListener()
        // while it runs. The flag is already flipped, so isSelected() agrees with the argument.
        Listener l = listener_;
        l(this, selected_);
    }
}

void CheckBox::draw(Canvas& canvas, const DrawState& state) {
    // Each disabled picture falls back to its normal one separately, so giving just one of them
    // works.
    SpriteFrame* back = !bright_ && backgroundDisabled_ ? backgroundDisabled_.get() : background_.get();
    SpriteFrame* cross = !bright_ && crossDisabled_ ? crossDisabled_.get() : cross_.get();
    if (back) back->drawStretched(canvas, getContentSize(), state);
    if (selected_ && cross) cross->drawStretched(canvas, getContentSize(), state);
}

} // namespace engine
