#pragma once
// The browser, the native text field with its keyboard, and the Twitter and Facebook posts:
// each a static method of the app's activity. A missing method makes the call do nothing
// (getTextFieldString then gives ""; sendTweet and onShareFacebook say so in the log).

#include <string>

class NativeLauncher {
public:
    static void launchBrowser(const char* address);                                    // opens the page outside
    static void initTextField(float x, float y, float width, float height, const char* text);  // y from the bottom
    static void setTextFieldString(const char* text);
    static void setTextFieldVisible(bool visible);
    static std::string getTextFieldString();                                           // UTF-8; "" when missing
    static void sendTweet(const char* text, const char* imagePath);
    static void onShareFacebook(const char* text, const char* imagePath);
    static void deleteKeyboard();                                                      // closes the soft keyboard
};
