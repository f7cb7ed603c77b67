#pragma once
// What the game asks of the vendors' plug-ins (video and offer-wall ads, banner and
// interstitial ads, install tracking, push). The facades (ApppPlayVideoAdSDKPlugin,
// NendModule, FoxPlugin, GrowthPush, ApppAppPlayPlugin) forward here; the backend is the
// plug-ins' Java side on the phone (JniPluginHost) or the desktop host's stand-ins.
// Results of the video plug-in come back through ApppPlayVideoAdSDKPlugin::deliver.

#include <string>

namespace platform {

class PluginHost {
public:
    virtual ~PluginHost() = default;

    // --- AMoAd rewarded video ---
    virtual void videoInit(const std::string& activityClass, const std::string& id, const std::string& key) = 0;
    virtual void videoPrepare() = 0;                                       // ask for the prepare callbacks
    virtual void videoLoadTrigger(const std::string& id1, const std::string& id2) = 0;
    virtual void videoTriggerClick(const std::string& activityClass, const std::string& a, const std::string& b,
                                   const std::string& iosLabel, const std::string& androidLabel,
                                   const std::string& id3, const std::string& id4) = 0;   // plays the video

    // --- AMoAd offer wall ---
    virtual void wallShow(const std::string& activityClass, const std::string& id, const std::string& key,
                          const std::string& orientation) = 0;

    // --- Nend banner and interstitial ---
    virtual void nendCreateBannerBottom(const std::string& key, const std::string& spotId) = 0;
    virtual void nendCreateInterstitial(const std::string& key, const std::string& spotId) = 0;
    virtual void nendSetInterstitialPortrait() = 0;                        // the interstitial in portrait only
    virtual void nendShowBanner() = 0;
    virtual void nendHideBanner() = 0;
    virtual void nendShowInterstitial() = 0;
    virtual void nendDismissInterstitial() = 0;

    // --- F.O.X install and session tracking ---
    virtual void foxSendConversion(const std::string& address) = 0;        // first launch: opens the address outside
    virtual void foxSendStartSession() = 0;
    virtual void foxSendLtv(const std::string& pointId) = 0;

    // --- Growth Push ---
    virtual void pushInitialize(const std::string& applicationId, const std::string& credential, int environment,
                                bool debug) = 0;
    virtual void pushRegisterDeviceToken(const std::string& senderId) = 0;
    virtual void pushTrackEvent(const std::string& name) = 0;
    virtual void pushSetDeviceTags() = 0;
    virtual void pushClearBadge() = 0;
};

} // namespace platform
