#pragma once
// The text field the desktop host draws over the game in place of the phone's native one:
// where it is, its text, whether it shows and whether the keyboard (SDL text input) is open.
// Typed text arrives as UTF-8 (an input method's committed text included).

#include <string>

namespace platform {

class DesktopTextField {
public:
    void place(float x, float yFromTop, float width, float height, const std::string& text);  // initTextField
    void setText(const std::string& text) { text_ = text; }
    const std::string& text() const { return text_; }
    void setVisible(bool visible);          // showing it opens the keyboard
    bool visible() const { return visible_; }
    void closeKeyboard() { keyboard_ = false; }
    bool keyboardOpen() const { return keyboard_; }

    void type(const std::string& utf8);     // appends at the end, while the keyboard is open
    void backspace();                       // removes the last character (not the last byte)

    float x() const { return x_; }
    float yFromTop() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }

private:
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    std::string text_;
    bool visible_ = false;
    bool keyboard_ = false;
};

} // namespace platform
