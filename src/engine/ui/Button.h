#pragma once
// A tappable picture with three looks: normal, pressed (while a finger is down on it) and
// disabled (shown while not bright). Without a pressed picture the normal one is drawn darker.
// Its content size follows the normal picture unless a size was set. Touch is on from the start.
// An optional title is drawn centred in the default font.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Color3B.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    static Button* create();                                  // no pictures yet
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          PictureSource source = PictureSource::file);  // with its pictures ("" for none)
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      PictureSource source = PictureSource::file);       // replaces all three looks
    void loadTextureNormal(const std::string& name, PictureSource source = PictureSource::file);
    void loadTexturePressed(const std::string& name, PictureSource source = PictureSource::file);
    void loadTextureDisabled(const std::string& name, PictureSource source = PictureSource::file);
    void setContentSize(const Size& size) override;           // fixes the size (pictures stretch)

    void setTitleText(const std::string& text) { title_ = text; }
    const std::string& getTitleText() const { return title_; }
    void setTitleFontSize(float size) { titleSize_ = size; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    Button();
    SpriteFrame* currentLook() const;

    RefPtr<SpriteFrame> normal_, pressed_, disabled_;
    bool fixedSize_ = false;
    std::string title_;
    float titleSize_ = 24.0f;
    Color3B titleColor_ = Color3B::white();
};

} // namespace engine
