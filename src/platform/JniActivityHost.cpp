/*
 * Turns each host call into one call of a method on the app's Java activity class, through
 * JniCaller. Every method passes the class name, the Java method name, its JNI signature and the
 * arguments, and returns the caller's bool unchanged. The names and signatures are plain strings
 * that the C++ compiler cannot check, so they must be changed together with the Java side.
 */
#include "platform/JniActivityHost.h"

#include "platform/JavaNames.h"
#include "platform/JniCaller.h"

namespace platform {
namespace {

// Built on first use and kept, so the reference handed out stays valid and the name is not put
// together again for each call.
const std::string& activity() {
    static const std::string name = JavaNames::appActivity();
    return name;
}

} // namespace

bool JniActivityHost::showLocalNotification(const std::string& text, int delaySeconds, int tag) {
    // The signature reads: one String, two ints (II), no result (V). The arguments in braces must
    // follow the same order and types.
    return JniCaller::callVoid(activity(), "showLocalNotification", "(Ljava/lang/String;II)V", {text, delaySeconds, tag});
}

bool JniActivityHost::cancelLocalNotification(int tag) {
    return JniCaller::callVoid(activity(), "cancelLocalNotification", "(I)V", {tag});
}

bool JniActivityHost::onShowIndicator(const std::string& message) {
    return JniCaller::callVoid(activity(), "onShowIndicator", "(Ljava/lang/String;)V", {message});
}

bool JniActivityHost::onRemoveIndicator() {
    return JniCaller::callVoid(activity(), "onRemoveIndicator", "()V");
}

bool JniActivityHost::showMessageBox(const std::string& title, const std::string& message) {
    return JniCaller::callVoid(activity(), "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", {title, message});
}

bool JniActivityHost::onSaveImageToPhotos(const std::string& path) {
    return JniCaller::callVoid(activity(), "onSaveImageToPhotos", "(Ljava/lang/String;)V", {path});
}

bool JniActivityHost::sendScreen(const std::string& screenName) {
    return JniCaller::callVoid(activity(), "sendScreen", "(Ljava/lang/String;)V", {screenName});
}

bool JniActivityHost::onLaunchBrowser(const std::string& address) {
    return JniCaller::callVoid(activity(), "onLaunchBrowser", "(Ljava/lang/String;)V", {address});
}

bool JniActivityHost::initTextField(float x, float y, float width, float height, const std::string& text) {
    // Each F is a Java float, so the four numbers must stay floats; a double would need D.
    return JniCaller::callVoid(activity(), "initTextField", "(FFFFLjava/lang/String;)V", {x, y, width, height, text});
}

bool JniActivityHost::setTextFieldString(const std::string& text) {
    return JniCaller::callVoid(activity(), "setTextFieldString", "(Ljava/lang/String;)V", {text});
}

bool JniActivityHost::setTextFieldVisible(bool visible) {
    // Z is the JNI code for boolean.
    return JniCaller::callVoid(activity(), "setTextFieldVisible", "(Z)V", {visible});
}

// The one call here that brings a value back: the Java string is delivered through the reference
// parameter, while the bool is the return value as elsewhere.
bool JniActivityHost::getTextFieldString(std::string& text) {
    return JniCaller::callString(activity(), "getTextFieldString", "()Ljava/lang/String;", text);
}

bool JniActivityHost::deleteKeyboard() {
    return JniCaller::callVoid(activity(), "deleteKeyboard", "()V");
}

bool JniActivityHost::sendTweet(const std::string& text, const std::string& imagePath) {
    return JniCaller::callVoid(activity(), "sendTweet", "(Ljava/lang/String;Ljava/lang/String;)V", {text, imagePath});
}

bool JniActivityHost::onShareFacebook(const std::string& text, const std::string& imagePath) {
    // Both parameters are Strings, so swapping them would still match the signature; the order has
    // to be kept by hand.
    return JniCaller::callVoid(activity(), "onShareFacebook", "(Ljava/lang/String;Ljava/lang/String;)V", {text, imagePath});
}

} // namespace platform
