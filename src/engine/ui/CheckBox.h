#pragma once
// A box that toggles between selected and not on each tap: a background picture with the cross
// picture drawn over it while selected; the disabled pictures (when given) while not bright.
// The listener hears the new state after each tap; setSelected() does not call it.

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

class CheckBox : public Widget {
public:
    using Listener = std::function<void(Node* sender, bool selected)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross, PictureSource source = PictureSource::file);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& cross, const std::string& backgroundDisabled = "",
                      const std::string& crossDisabled = "", PictureSource source = PictureSource::file);
    void setSelected(bool on) { selected_ = on; }           // changes the look only
    bool isSelected() const { return selected_; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }  // replaces the earlier one
    void setContentSize(const Size& size) override;

    void draw(Canvas& canvas, const DrawState& state) override;

protected:
    CheckBox() = default;
    void onTapEnded() override;

    RefPtr<SpriteFrame> background_, cross_, backgroundDisabled_, crossDisabled_;
    bool selected_ = false;
    bool fixedSize_ = false;
    Listener listener_;
};

} // namespace engine
