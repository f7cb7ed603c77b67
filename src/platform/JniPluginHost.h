#pragma once
// The phone's plug-in host: each call is a static method of the vendor's Java wrapper class,
// whose name is a setting (jni_class_video, jni_class_wall, jni_class_nend, jni_class_fox,
// jni_class_push). The video wrapper reports back through its native `onVideoEvent`.

#include "platform/PluginHost.h"

namespace platform {

class JniPluginHost : public PluginHost {
public:
    void videoInit(const std::string& activityClass, const std::string& id, const std::string& key) override;
    void videoPrepare() override;
    void videoLoadTrigger(const std::string& id1, const std::string& id2) override;
    void videoTriggerClick(const std::string& activityClass, const std::string& a, const std::string& b,
                           const std::string& iosLabel, const std::string& androidLabel, const std::string& id3,
                           const std::string& id4) override;
    void wallShow(const std::string& activityClass, const std::string& id, const std::string& key,
                  const std::string& orientation) override;
    void nendCreateBannerBottom(const std::string& key, const std::string& spotId) override;
    void nendCreateInterstitial(const std::string& key, const std::string& spotId) override;
    void nendSetInterstitialPortrait() override;
    void nendShowBanner() override;
    void nendHideBanner() override;
    void nendShowInterstitial() override;
    void nendDismissInterstitial() override;
    void foxSendConversion(const std::string& address) override;
    void foxSendStartSession() override;
    void foxSendLtv(const std::string& pointId) override;
    void pushInitialize(const std::string& applicationId, const std::string& credential, int environment,
                        bool debug) override;
    void pushRegisterDeviceToken(const std::string& senderId) override;
    void pushTrackEvent(const std::string& name) override;
    void pushSetDeviceTags() override;
    void pushClearBadge() override;

    static const char* kVideoEventSignature;   // "(Ljava/lang/String;...)V" of the native onVideoEvent
};

} // namespace platform
