#pragma once
// A widget showing one picture, stretched to its content size. The content size follows the
// picture unless a size was set. Touch is off until enabled.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    static ImageView* create();                                              // no picture
    static ImageView* create(const std::string& name, PictureSource source = PictureSource::file);

    bool loadTexture(const std::string& name, PictureSource source = PictureSource::file);  // false (reported) when missing
    SpriteFrame* getPicture() const { return picture_.get(); }
    void setContentSize(const Size& size) override;                          // fixes the size

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    ImageView() = default;
    RefPtr<SpriteFrame> picture_;
    bool fixedSize_ = false;
};

} // namespace engine
