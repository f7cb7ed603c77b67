/*
 * Holds up to three pictures and picks one per draw from the widget's bright and highlighted
 * flags, then draws the title over it. The size follows the normal picture until setContentSize()
 * is called from outside, which sets fixedSize_ for good.
 */
#include "engine/ui/Button.h"

#include "engine/render/Canvas.h"
#include "engine/render/TextLayout.h"

namespace engine {

Button::Button() = default;

Button* Button::create() { return engine::initialized(new Button()); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled, PictureSource source) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, source);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled, PictureSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, PictureSource source) {
    // An empty name removes the look; the size then stays as it was.
    normal_ = name.empty() ? nullptr : SpriteFrame::load(name, source);
    // Goes to Node directly, because the override here would set fixedSize_ and later pictures
    // could no longer change the size.
    if (normal_ && !fixedSize_) Node::setContentSize(normal_->getOriginalSize());
}

void Button::loadTexturePressed(const std::string& name, PictureSource source) {
    pressed_ = name.empty() ? nullptr : SpriteFrame::load(name, source);
}

void Button::loadTextureDisabled(const std::string& name, PictureSource source) {
    disabled_ = name.empty() ? nullptr : SpriteFrame::load(name, source);
}

void Button::setContentSize(const Size& size) {
    fixedSize_ = true;
    Node::setContentSize(size);
}

SpriteFrame* Button::currentLook() const {
    // Disabled wins over pressed. Without a disabled picture, a button that is not bright falls
    // through to the pressed or normal one.
    if (!bright_ && disabled_) return disabled_.get();
    if (highlighted_ && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::draw(Canvas& canvas, const DrawState& state) {
    DrawState look = state;
    // Stands in for a missing pressed picture by scaling each colour channel to 200/255: 255
    // becomes 200, 128 becomes 100. The title keeps its own colour.
    if (highlighted_ && !pressed_ && bright_) {
        look.color = Color3B(static_cast<uint8_t>(state.color.r * 200 / 255), static_cast<uint8_t>(state.color.g * 200 / 255),
                             static_cast<uint8_t>(state.color.b * 200 / 255));
    }
    if (SpriteFrame* f = currentLook()) f->drawStretched(canvas, getContentSize(), look);
    if (!title_.empty()) {
        TextRun run = TextLayout::layout(title_, TextLayout::defaultFontFile(), titleSize_, 0);
        // The box is the whole button, so the centring below is relative to the button and not to
        // the text's own extent.
        run.box = getContentSize();
        run.hAlign = TextHAlign::center;
        run.vAlign = TextVAlign::center;
        canvas.drawText(run, state.transform, Color4B(titleColor_, state.opacity));
    }
}

} // namespace engine
