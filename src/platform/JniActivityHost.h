/*
 * Declares the ActivityHost implementation used when Java has loaded the library. JNI_OnLoad
 * creates one instance and installs it in PlatformServices, and NativeLauncher reaches it from
 * there. The class adds no data members, and each override reports its outcome as a bool.
 */
#pragma once
// The phone's activity host: every ActivityHost call is one static method of `AppActivity`
// with its JNI signature, made through JniCaller.

#include "platform/ActivityHost.h"

namespace platform {

class JniActivityHost : public ActivityHost {
public:
    bool showLocalNotification(const std::string& text, int delaySeconds, int tag) override;
    bool cancelLocalNotification(int tag) override;
    bool onShowIndicator(const std::string& message) override;
    bool onRemoveIndicator() override;
    bool showMessageBox(const std::string& title, const std::string& message) override;
    bool onSaveImageToPhotos(const std::string& path) override;
    bool sendScreen(const std::string& screenName) override;
    bool onLaunchBrowser(const std::string& address) override;
    bool initTextField(float x, float y, float width, float height, const std::string& text) override;
    bool setTextFieldString(const std::string& text) override;
    bool setTextFieldVisible(bool visible) override;
    // The text comes back through the reference because the return value is the success flag;
    // NativeLauncher uses the text only when the flag is true.
    bool getTextFieldString(std::string& text) override;
    bool deleteKeyboard() override;
    bool sendTweet(const std::string& text, const std::string& imagePath) override;
    bool onShareFacebook(const std::string& text, const std::string& imagePath) override;
};

} // namespace platform
