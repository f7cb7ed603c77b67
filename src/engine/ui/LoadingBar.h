#pragma once
// A bar showing a percentage: the left part of its picture (or the right part, filling from
// the right) in proportion to the percent, 0 to 100 (values outside are clamped).

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar : public Widget {
public:
    enum class Direction { left, right };  // the side the bar fills from

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 100.0f, PictureSource source = PictureSource::file);

    bool loadTexture(const std::string& name, PictureSource source = PictureSource::file);
    void setPercent(float percent);                 // clamped to 0..100
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setContentSize(const Size& size) override; // fixes the size (the picture stretches)

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    LoadingBar() = default;
    RefPtr<SpriteFrame> picture_;
    float percent_ = 100.0f;
    Direction direction_ = Direction::left;
    bool fixedSize_ = false;
};

} // namespace engine
