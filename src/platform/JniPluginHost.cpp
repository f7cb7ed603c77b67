/*
 * Translates each PluginHost call into one JniCaller::callVoid on a vendor's Java wrapper. The
 * class name comes from PlatformSettings at the time of the call, and the signature is either
 * written out or built by sig(). The bool that callVoid returns is dropped, so the game carries on
 * when a wrapper or method is missing, and the only traces are JniCaller's messages on stderr. No
 * state is kept between calls.
 */
#include "platform/JniPluginHost.h"

#include "platform/JniCaller.h"
#include "platform/PlatformSettings.h"

#include <cstdlib>

namespace platform {
namespace {

const char* kS = "Ljava/lang/String;";

std::string cls(const char* setting) { return PlatformSettings::get(setting); }

// Builds the signature of a void method that takes the given number of Strings, followed by the
// types in tail. sig(2, "IZ") gives (Ljava/lang/String;Ljava/lang/String;IZ)V.
std::string sig(int strings, const std::string& tail = "") {
    std::string s = "(";
    for (int i = 0; i < strings; ++i) s += kS;
    return s + tail + ")V";
}

} // namespace

// JNI_OnLoad registers onVideoEvent with this signature. The four Strings must agree with the four
// jstring parameters of the native function and with the Java declaration, or registration fails
// or arguments are misread.
const char* JniPluginHost::kVideoEventSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

void JniPluginHost::videoInit(const std::string& activityClass, const std::string& id, const std::string& key) {
    // The string made by sig() lives until the end of the full expression, so its c_str() stays
    // valid throughout the call. The count given to sig() must equal the number of texts in the
    // list.
    JniCaller::callVoid(cls("jni_class_video"), "initVideoAd", sig(3).c_str(), {activityClass, id, key});
}

void JniPluginHost::videoPrepare() {
    JniCaller::callVoid(cls("jni_class_video"), "prepareAd", "()V");
}

void JniPluginHost::videoLoadTrigger(const std::string& id1, const std::string& id2) {
    JniCaller::callVoid(cls("jni_class_video"), "loadTrigger", sig(2).c_str(), {id1, id2});
}

void JniPluginHost::videoTriggerClick(const std::string& activityClass, const std::string& a, const std::string& b,
                                      const std::string& iosLabel, const std::string& androidLabel,
                                      const std::string& id3, const std::string& id4) {
    // All seven arguments are Strings, so a swapped pair would still match the signature and go
    // unnoticed; keep the order of the Java method.
    JniCaller::callVoid(cls("jni_class_video"), "onTriggerClick", sig(7).c_str(),
                        {activityClass, a, b, iosLabel, androidLabel, id3, id4});
}

void JniPluginHost::wallShow(const std::string& activityClass, const std::string& id, const std::string& key,
                             const std::string& orientation) {
    JniCaller::callVoid(cls("jni_class_wall"), "show", sig(4).c_str(), {activityClass, id, key, orientation});
}

void JniPluginHost::nendCreateBannerBottom(const std::string& key, const std::string& spotId) {
    JniCaller::callVoid(cls("jni_class_nend"), "createNADViewBottom", sig(2).c_str(), {key, spotId});
}

void JniPluginHost::nendCreateInterstitial(const std::string& key, const std::string& spotId) {
    JniCaller::callVoid(cls("jni_class_nend"), "createNADInterstitial", sig(2).c_str(), {key, spotId});
}

void JniPluginHost::nendSetInterstitialPortrait() {
    JniCaller::callVoid(cls("jni_class_nend"), "setInterstitialPortrait", "()V");
}

void JniPluginHost::nendShowBanner() { JniCaller::callVoid(cls("jni_class_nend"), "showNADView", "()V"); }

void JniPluginHost::nendHideBanner() { JniCaller::callVoid(cls("jni_class_nend"), "hideNADView", "()V"); }

void JniPluginHost::nendShowInterstitial() {
    JniCaller::callVoid(cls("jni_class_nend"), "showNADInterstitialView", "()V");
}

void JniPluginHost::nendDismissInterstitial() {
    JniCaller::callVoid(cls("jni_class_nend"), "dismissNADInterstitialView", "()V");
}

void JniPluginHost::foxSendConversion(const std::string& address) {
    JniCaller::callVoid(cls("jni_class_fox"), "sendConversion", sig(1).c_str(), {address});
}

void JniPluginHost::foxSendStartSession() { JniCaller::callVoid(cls("jni_class_fox"), "sendStartSession", "()V"); }

void JniPluginHost::foxSendLtv(const std::string& pointId) {
    JniCaller::callVoid(cls("jni_class_fox"), "sendLtv", "(I)V", {std::atoi(pointId.c_str())});
}

void JniPluginHost::pushInitialize(const std::string& applicationId, const std::string& credential, int environment,
                                   bool debug) {
    JniCaller::callVoid(cls("jni_class_push"), "initialize", sig(2, "IZ").c_str(),
                        {applicationId, credential, environment, debug});
}

void JniPluginHost::pushRegisterDeviceToken(const std::string& senderId) {
    JniCaller::callVoid(cls("jni_class_push"), "registerDeviceToken", sig(1).c_str(), {senderId});
}

void JniPluginHost::pushTrackEvent(const std::string& name) {
    JniCaller::callVoid(cls("jni_class_push"), "trackEvent", sig(1).c_str(), {name});
}

void JniPluginHost::pushSetDeviceTags() { JniCaller::callVoid(cls("jni_class_push"), "setDeviceTags", "()V"); }

void JniPluginHost::pushClearBadge() { JniCaller::callVoid(cls("jni_class_push"), "clearBadge", "()V"); }

} // namespace platform
