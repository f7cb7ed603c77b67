#pragma once
// What the game asks of the app's activity: the static methods of `AppActivity` as one
// interface. The phone build calls Java through JNI (JniActivityHost); the desktop build has
// the desktop host stand in (DesktopHost). Every call returns false when the host cannot
// carry it out (on the phone: the Java method is missing or threw).

#include <string>

namespace platform {

class ActivityHost {
public:
    virtual ~ActivityHost() = default;

    // --- notifications and indicator ---
    virtual bool showLocalNotification(const std::string& text, int delaySeconds, int tag) = 0; // schedule; a tag replaces its previous entry
    virtual bool cancelLocalNotification(int tag) = 0;                     // drop the pending one of that tag
    virtual bool onShowIndicator(const std::string& message) = 0;          // blocking progress indicator
    virtual bool onRemoveIndicator() = 0;                                  // harmless when none shows
    virtual bool showMessageBox(const std::string& title, const std::string& message) = 0;  // a message with one OK, over the game

    // --- gallery, analytics, browser ---
    virtual bool onSaveImageToPhotos(const std::string& path) = 0;         // copy to the gallery, then savedImage
    virtual bool sendScreen(const std::string& screenName) = 0;            // one screen view
    virtual bool onLaunchBrowser(const std::string& address) = 0;          // open the page outside the game

    // --- the text field over the game ---
    virtual bool initTextField(float x, float y, float width, float height, const std::string& text) = 0;
    virtual bool setTextFieldString(const std::string& text) = 0;
    virtual bool setTextFieldVisible(bool visible) = 0;
    virtual bool getTextFieldString(std::string& text) = 0;                // fills text; false leaves it ""
    virtual bool deleteKeyboard() = 0;                                     // close the soft keyboard

    // --- posts; a finished share comes back through cbShare ---
    virtual bool sendTweet(const std::string& text, const std::string& imagePath) = 0;
    virtual bool onShareFacebook(const std::string& text, const std::string& imagePath) = 0;
};

} // namespace platform
