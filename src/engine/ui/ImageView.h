#pragma once
// A widget showing one picture in its content size: stretched to it, or (Fit::crop) scaled
// evenly to fill it and cut to its shape around the picture's centre, so that a photo keeps
// its shape in a frame of another shape. The content size follows the picture unless a size
// was set. Touch is off until enabled.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    enum class Fit { stretch, crop };

    static ImageView* create();                                              // no picture
    static ImageView* create(const std::string& name, PictureSource source = PictureSource::file);

    bool loadTexture(const std::string& name, PictureSource source = PictureSource::file);  // false (reported) when missing
    SpriteFrame* getPicture() const { return picture_.get(); }
    void setContentSize(const Size& size) override;                          // fixes the size
    void setFit(Fit fit) { fit_ = fit; }                                     // stretch (the default) or crop
    Fit getFit() const { return fit_; }

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    ImageView() = default;
    RefPtr<SpriteFrame> picture_;
    bool fixedSize_ = false;
    Fit fit_ = Fit::stretch;
};

} // namespace engine
