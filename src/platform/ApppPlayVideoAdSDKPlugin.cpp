/*
 * Forwards the game's video calls to the platform plug-in and routes results back by event name.
 * The receiver is stored before the plug-in is called, so a result delivered during that very call
 * already finds it. Results from other threads go through post(), which queues deliver() for the
 * main thread; the receiver is looked up only there, so one that unregistered while the result was
 * waiting is not called. The shared record has no lock, so it belongs to the main thread.
 */
#include "platform/ApppPlayVideoAdSDKPlugin.h"

#include "engine/core/MainThreadQueue.h"
#include "platform/PlatformServices.h"

namespace {

// The pointers are not owned, and one object may fill several slots at once.
struct Receivers {
    VideoAdDelegate* init = nullptr;
    VideoAdDelegate* prepare = nullptr;
    VideoAdDelegate* trigger = nullptr;
    VideoAdDelegate* page = nullptr;
    VideoAdDelegate* click = nullptr;
};

Receivers& receivers() {
    static Receivers r;
    return r;
}

} // namespace

void ApppPlayVideoAdSDKPlugin::initVideoAd(const std::string& activityClass, const std::string& id,
                                           const std::string& key, VideoAdDelegate* delegate) {
    receivers().init = delegate;
    // Prepare results have a receiver from the start, until prepareAdDelegate() names another.
    receivers().prepare = delegate;
    platform::PlatformServices::plugins().videoInit(activityClass, id, key);
}

void ApppPlayVideoAdSDKPlugin::prepareAdDelegate(VideoAdDelegate* delegate) {
    receivers().prepare = delegate;
    platform::PlatformServices::plugins().videoPrepare();
}

void ApppPlayVideoAdSDKPlugin::loadTrigger(const std::string& id1, const std::string& id2, VideoAdDelegate* delegate) {
    receivers().trigger = delegate;
    platform::PlatformServices::plugins().videoLoadTrigger(id1, id2);
}

void ApppPlayVideoAdSDKPlugin::setLPEventDelegate(VideoAdDelegate* delegate) { receivers().page = delegate; }

void ApppPlayVideoAdSDKPlugin::onTriggerClick(const std::string& activityClass, const std::string& a,
                                              const std::string& b, const std::string& iosLabel,
                                              const std::string& androidLabel, const std::string& id3,
                                              const std::string& id4, VideoAdDelegate* delegate) {
    receivers().click = delegate;
    platform::PlatformServices::plugins().videoTriggerClick(activityClass, a, b, iosLabel, androidLabel, id3, id4);
}

void ApppPlayVideoAdSDKPlugin::unregisterDelegate(VideoAdDelegate* delegate) {
    if (!delegate) return;
    Receivers& r = receivers();
    if (r.init == delegate) r.init = nullptr;
    // The init slot must be cleared first. With A in init and B in prepare, removing B hands
    // prepare back to A; with A in both, init is already null here, so prepare becomes null too
    // and no pointer to A stays behind.
    if (r.prepare == delegate) r.prepare = r.init;
    if (r.trigger == delegate) r.trigger = nullptr;
    if (r.page == delegate) r.page = nullptr;
    if (r.click == delegate) r.click = nullptr;
}

// An empty slot or an unknown event name drops the result. The receivers get pointers into these
// strings, so one that wants to keep a text must copy it.
void ApppPlayVideoAdSDKPlugin::deliver(const std::string& event, const std::string& a, const std::string& b,
                                       const std::string& c) {
    Receivers& r = receivers();
    if (event == "initSuccess") { if (r.init) r.init->initSuccess(); }
    else if (event == "initFailure") { if (r.init) r.init->initFailure(a.c_str()); }
    else if (event == "prepareAdSuccess") { if (r.prepare) r.prepare->prepareAdSuccess(); }
    else if (event == "prepareAdFailure") { if (r.prepare) r.prepare->prepareAdFailure(a.c_str()); }
    else if (event == "triggerSuccess") { if (r.trigger) r.trigger->triggerSuccess(a.c_str(), b.c_str(), c.c_str()); }
    else if (event == "triggerFailure") { if (r.trigger) r.trigger->triggerFailure(a.c_str(), b.c_str()); }
    else if (event == "conversion") { if (r.click) r.click->conversion(a.c_str(), b.c_str(), c.c_str()); }
    else if (event == "conversionError") { if (r.click) r.click->conversionError(a.c_str()); }
    else if (event == "closeVideoLP") { if (r.page) r.page->closeVideoLP(); }
    else if (event == "failVideoLP") { if (r.page) r.page->failVideoLP(); }
}

void ApppPlayVideoAdSDKPlugin::post(const std::string& event, const std::string& a, const std::string& b,
                                    const std::string& c) {
    // The strings are captured by value because the caller's own may be gone when the queue runs.
    engine::MainThreadQueue::shared().post([event, a, b, c] { deliver(event, a, b, c); });
}

void ApppPlayVideoAdSDKPlugin::reset() { receivers() = Receivers{}; }
