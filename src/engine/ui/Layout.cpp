/*
 * Draws an optional solid rectangle behind its children and can limit them to that rectangle. The
 * clip exists in two forms: visit() pushes it on the canvas for drawing, and getClipRect() gives
 * it in world coordinates to callers.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Canvas.h"

namespace engine {

Layout::Layout() { setAnchorPoint(Vec2(0, 0)); }

Layout* Layout::create() { return engine::initialized(new Layout()); }

void Layout::draw(Canvas& canvas, const DrawState& state) {
    if (background_ != Background::solid) return;
    // The two opacities multiply: 128 and 128 give 64. The node's colour tints the background in
    // the same way.
    auto alpha = static_cast<uint8_t>(state.opacity * backgroundOpacity_ / 255);
    if (alpha == 0) return;
    Color3B c(static_cast<uint8_t>(state.color.r * backgroundColor_.r / 255), static_cast<uint8_t>(state.color.g * backgroundColor_.g / 255),
              static_cast<uint8_t>(state.color.b * backgroundColor_.b / 255));
    const Size& size = getContentSize();
    canvas.fillRect(Rect(0, 0, size.width, size.height), state.transform, Color4B(c, alpha));
}

bool Layout::getClipRect(Rect& worldRect) const {
    if (!clipping_) return false;
    const Size& size = getContentSize();
    worldRect = getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
    return true;
}

void Layout::visit(Canvas& canvas, const DrawState& parentState) {
    if (!isVisible()) return;
    if (!clipping_) {
        Widget::visit(canvas, parentState);
        return;
    }
    DrawLock lock;
    DrawState state = childState(parentState);
    const Size& size = getContentSize();
    draw(canvas, state);
    // Pushed after the layout's own draw, so this clip affects the children alone. Each push needs
    // its popClip(), so no return may come in between.
    canvas.pushClip(state.transform.applyToRect(Rect(0, 0, size.width, size.height)));
    visitChildren(canvas, state, true);
    visitChildren(canvas, state, false);
    canvas.popClip();
}

} // namespace engine
