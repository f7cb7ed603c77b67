/*
 * Holds the field's state only; drawing it and feeding it keys happen elsewhere.
 */
#include "platform/DesktopTextField.h"

namespace platform {

void DesktopTextField::place(float x, float yFromTop, float width, float height, const std::string& text) {
    x_ = x;
    y_ = yFromTop;
    width_ = width;
    height_ = height;
    text_ = text;
}

void DesktopTextField::setVisible(bool visible) {
    visible_ = visible;
    // Hiding closes the keyboard too; closeKeyboard() closes it with the field still showing.
    keyboard_ = visible;
}

void DesktopTextField::type(const std::string& utf8) {
    if (visible_ && keyboard_) text_ += utf8;
}

void DesktopTextField::backspace() {
    if (!visible_ || !keyboard_ || text_.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for "é", C3 A9, it
    // moves from A9 to C3 and erases both.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
}

} // namespace platform
