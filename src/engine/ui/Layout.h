#pragma once
// A rectangular widget that groups others: optionally a solid colour background with its own
// opacity, optionally clipping its children to its rectangle. Popups are window-sized layouts
// that swallow touches. Anchored at its lower left corner; touch off until enabled.

#include "engine/math/Color3B.h"
#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
public:
    enum class Background { none, solid };

    static Layout* create();                                   // empty, no background, not clipping

    void setBackgroundColorType(Background type) { background_ = type; }
    Background getBackgroundColorType() const { return background_; }
    void setBackgroundColor(const Color3B& color) { backgroundColor_ = color; }
    const Color3B& getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }  // on top of the node's opacity
    uint8_t getBackgroundColorOpacity() const { return backgroundOpacity_; }
    void setClippingEnabled(bool on) { clipping_ = on; }       // children drawn (and touched) only inside
    bool isClippingEnabled() const { return clipping_; }

    void draw(Canvas& canvas, const DrawState& state) override;
    void visit(Canvas& canvas, const DrawState& parentState) override;
    bool getClipRect(Rect& worldRect) const override;

protected:
    Layout();
    Background background_ = Background::none;
    Color3B backgroundColor_ = Color3B::white();
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

} // namespace engine
