/*
 * Passes the game's browser, text field and sharing requests to the current activity host. C
 * strings become std::string on the way, and the vertical position of the text field is flipped.
 */
#include "platform/NativeLauncher.h"

#include "engine/core/SceneRunner.h"
#include "platform/PlatformServices.h"

#include <cstdio>

using platform::PlatformServices;

namespace {

// Turns a null pointer into an empty text, since building a std::string from null is undefined.
std::string text(const char* s) { return s ? s : ""; }

// The field is placed from the top of the window on the Java side, from the bottom in the game.
float windowHeight() { return engine::SceneRunner::shared().getWinSize().height; }

} // namespace

void NativeLauncher::launchBrowser(const char* address) { PlatformServices::activity().onLaunchBrowser(text(address)); }

void NativeLauncher::initTextField(float x, float y, float width, float height, const char* value) {
    // Only y is converted: in a window 640 high, a y of 600 from the bottom is sent as 40 from the
    // top.
    PlatformServices::activity().initTextField(x, windowHeight() - y, width, height, text(value));
}

void NativeLauncher::setTextFieldString(const char* value) {
    PlatformServices::activity().setTextFieldString(text(value));
}

void NativeLauncher::setTextFieldVisible(bool visible) { PlatformServices::activity().setTextFieldVisible(visible); }

std::string NativeLauncher::getTextFieldString() {
    std::string value;
    // A failed call gives "" whatever the host may have left in value.
    if (!PlatformServices::activity().getTextFieldString(value)) return "";
    return value;
}

void NativeLauncher::sendTweet(const char* message, const char* imagePath) {
    if (!PlatformServices::activity().sendTweet(text(message), text(imagePath))) std::puts("sendTweet is invalid");
}

void NativeLauncher::onShareFacebook(const char* message, const char* imagePath) {
    if (!PlatformServices::activity().onShareFacebook(text(message), text(imagePath)))
        std::puts("postFacebook is invalid");
}

void NativeLauncher::deleteKeyboard() { PlatformServices::activity().deleteKeyboard(); }
