#pragma once
// The receiver of the rewarded-video plug-in's results. Every callback does nothing unless
// overridden; the application object takes the init and prepare results, the terrace the rest.
// A receiver that goes away calls ApppPlayVideoAdSDKPlugin::unregisterDelegate(this) first.

class VideoAdDelegate {
public:
    virtual ~VideoAdDelegate() = default;

    // --- set-up (initVideoAd, prepareAdDelegate) ---
    virtual void initSuccess() {}
    virtual void initFailure(const char* message) {}
    virtual void prepareAdSuccess() {}
    virtual void prepareAdFailure(const char* message) {}

    // --- a video asked for with loadTrigger ---
    virtual void triggerSuccess(const char* a, const char* b, const char* c) {}
    virtual void triggerFailure(const char* a, const char* b) {}

    // --- the video after onTriggerClick: watched to the end, or not ---
    virtual void conversion(const char* a, const char* b, const char* c) {}
    virtual void conversionError(const char* message) {}

    // --- the video's page (setLPEventDelegate) ---
    virtual void closeVideoLP() {}
    virtual void failVideoLP() {}
};
