#pragma once
// AMoAd's rewarded video, as the game calls it. The plug-in keeps a receiver per kind of result
// (init, prepare, trigger, page events, click) and holds them weakly: a receiver that goes away
// unregisters, and a result arriving for it afterwards is dropped, except the prepare results,
// which then go to the receiver of the init results (the application object).

#include "platform/VideoAdDelegate.h"

#include <string>

class ApppPlayVideoAdSDKPlugin {
public:
    // --- calls of the game ---
    static void initVideoAd(const std::string& activityClass, const std::string& id, const std::string& key,
                            VideoAdDelegate* delegate);                                  // at launch
    static void prepareAdDelegate(VideoAdDelegate* delegate);                            // prepare results go here
    static void loadTrigger(const std::string& id1, const std::string& id2, VideoAdDelegate* delegate);
    static void setLPEventDelegate(VideoAdDelegate* delegate);                           // closeVideoLP, failVideoLP
    static void onTriggerClick(const std::string& activityClass, const std::string& a, const std::string& b,
                               const std::string& iosLabel, const std::string& androidLabel, const std::string& id3,
                               const std::string& id4, VideoAdDelegate* delegate);       // plays; conversion results here
    static void unregisterDelegate(VideoAdDelegate* delegate);                           // before the receiver goes away

    // --- results coming back from the plug-in ---
    // event: "initSuccess", "initFailure", "prepareAdSuccess", "prepareAdFailure", "triggerSuccess",
    // "triggerFailure", "conversion", "conversionError", "closeVideoLP", "failVideoLP".
    static void deliver(const std::string& event, const std::string& a = "", const std::string& b = "",
                        const std::string& c = "");                                      // main thread
    static void post(const std::string& event, const std::string& a = "", const std::string& b = "",
                     const std::string& c = "");                                         // any thread: deliver on the main thread
    static void reset();                                                                 // forget every receiver (tests)
};
