/*
 * Plays the phone's side on the desktop: the game's calls are logged, then answered from local
 * state, files in the data folder, or results posted back through NativeEvents and the video
 * plug-in. Time outside the app is one shared trip: startTrip() opens it, update() sends the game
 * to the background on its next pass and then counts down, and endTrip() brings it back and runs
 * the callback kept for the return. A playing video holds the trip open until endVideo(). update()
 * also shows due reminders, and secondsUntilDue() tells how long the loop may wait before update()
 * has work again.
 */
#include "platform/DesktopHost.h"

#include "base/Settings.h"
#include "engine/device/Clock.h"
#include "engine/device/SafeFile.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/DesktopBrowser.h"
#include "platform/DesktopFiles.h"
#include "platform/NativeEvents.h"
#include "platform/PlatformSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {

DesktopHost::DesktopHost() : DesktopHost(Settings::getInstance().dataDir()) {}

// Members are built in the order the class declares them, so folder_ has to stay declared before
// log_ and notifications_: both build their paths from it, and the parameter has been moved from
// by then.
DesktopHost::DesktopHost(std::string folder)
    : folder_(std::move(folder)),
      log_(folder_ + "/platform-calls.jsonl"),
      notifications_(folder_ + "/notifications.json", log_) {}

void DesktopHost::setLifecycle(std::function<void()> background, std::function<void()> foreground) {
    background_ = std::move(background);
    foreground_ = std::move(foreground);
}

// --- trips out of the app ---

void DesktopHost::startTrip(const std::string& reason, double seconds, std::function<void()> afterReturn) {
    if (trip_.active) {
        // Already out: this one comes back with the trip under way.
        auto first = std::move(trip_.afterReturn);
        // Only the callback of the second trip is kept, run after the first one's; its reason and
        // seconds are dropped, and no second host.tripOut is logged.
        trip_.afterReturn = [first, afterReturn] {
            if (first) first();
            if (afterReturn) afterReturn();
        };
        return;
    }
    // The "host." prefix marks what the host does by itself, as opposed to the calls that the game
    // made.
    log_.record("host.tripOut", {reason});
    // The game is not sent to the background here but on the next update(), so the call that
    // started the trip finishes while the game is still in front.
    trip_ = Trip{true, false, seconds, std::move(afterReturn)};
}

void DesktopHost::endTrip() {
    if (!trip_.active) return;
    // A trip can end before update() has taken the game out, for example a video closed at once.
    // The background call is made up for here, so that foreground_ does not come without its
    // background_.
    if (!trip_.left) {
        trip_.left = true;
        if (background_) background_();
    }
    auto afterReturn = std::move(trip_.afterReturn);
    // Cleared before the callbacks run: if one of them starts a new trip, startTrip() must find
    // none active, or the new trip would be joined to the one just finished.
    trip_ = Trip{};
    log_.record("host.tripBack");
    if (foreground_) foreground_();
    if (afterReturn) afterReturn();
}

void DesktopHost::update(double seconds) {
    if (trip_.active) {
        // The pass that takes the game out counts no time. A 5-second trip with passes of 1 second
        // leaves on the first pass and ends on the sixth.
        if (!trip_.left) {
            trip_.left = true;
            if (background_) background_();
        } else if (ads_.videoPlaying) {
            ads_.videoSecondsLeft -= seconds;
            // endVideo() ends the trip as well, so the trip's own countdown is not needed while a
            // video plays.
            if (ads_.videoSecondsLeft <= 0) endVideo(ads_.videoOutcome);
        } else if (trip_.secondsLeft >= 0) {
            // Negative seconds mean that the trip has no timer of its own and waits for an
            // explicit endTrip().
            trip_.secondsLeft -= seconds;
            if (trip_.secondsLeft <= 0) endTrip();
        }
    }
    // When several reminders fall due in one pass, the text of the last one is the notice that
    // stays.
    for (const auto& shown : notifications_.showDue(engine::Clock::now())) notice_ = shown.text;
    if (!notice_.empty()) {
        noticeSeconds_ += seconds;
        if (noticeSeconds_ > kNoticeSeconds) clearNotice();
    }
}

// Follows the branches of update(), so a new timer there needs its line here too, or a loop that
// sleeps for this long would wake too late. The result is -1 when nothing is pending.
double DesktopHost::secondsUntilDue() const {
    double due = -1;
    // Overdue times are raised to 0, so a negative due can only mean that nothing was found yet.
    // With 3 seconds of trip left and a reminder 10 seconds overdue, the answer is 0.
    auto sooner = [&due](double s) { due = due < 0 ? std::max(0.0, s) : std::min(due, std::max(0.0, s)); };
    if (trip_.active) {
        if (!trip_.left) sooner(0);
        else if (ads_.videoPlaying) sooner(ads_.videoSecondsLeft);
        else if (trip_.secondsLeft >= 0) sooner(trip_.secondsLeft);
    }
    if (!notice_.empty()) sooner(kNoticeSeconds - noticeSeconds_);
    const int64_t now = engine::Clock::now();
    for (const auto& p : notifications_.pending()) sooner(static_cast<double>(p.due - now));
    return due;
}

void DesktopHost::clearNotice() {
    notice_.clear();
    noticeSeconds_ = 0;
}

// --- notifications and indicator ---

bool DesktopHost::showLocalNotification(const std::string& text, int delaySeconds, int tag) {
    log_.record("showLocalNotification", {text, delaySeconds, tag});
    notifications_.schedule(text, delaySeconds, tag);
    return true;
}

bool DesktopHost::cancelLocalNotification(int tag) {
    log_.record("cancelLocalNotification", {tag});
    notifications_.cancel(tag);
    return true;
}

bool DesktopHost::onShowIndicator(const std::string& message) {
    log_.record("onShowIndicator", {message});
    indicatorVisible_ = true;
    indicatorMessage_ = message;
    return true;
}

bool DesktopHost::onRemoveIndicator() {
    log_.record("onRemoveIndicator");
    indicatorVisible_ = false;
    indicatorMessage_.clear();
    return true;
}

// --- the message box: shown one at a time, in the order they came ---

bool DesktopHost::showMessageBox(const std::string& title, const std::string& message) {
    log_.record("showMessageBox", {title, message});
    messages_.push_back(Message{title, message});
    return true;
}

// The pointer leads into the queue, so it must not be kept past closeMessageBox(), which removes
// that message and brings the next one to the front.
const DesktopHost::Message* DesktopHost::messageBox() const { return messages_.empty() ? nullptr : &messages_.front(); }

void DesktopHost::closeMessageBox() {
    if (messages_.empty()) return;
    messages_.pop_front();
    log_.record("host.messageBoxClosed");
}

// --- gallery, analytics, browser ---

// Only the game's own pictures go to the gallery: a file inside the data folder (after links
// are followed), never any other file of the disk.
bool DesktopHost::isGamePicture(const std::string& path) const {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(path, ec);
    if (ec) return false;
    const std::filesystem::path folder = std::filesystem::canonical(folder_, ec);
    if (ec) return false;
    // The slash at the end keeps a neighbour out: /data/game2/a.png does not begin with
    // /data/game/. Files already under gallery/ are refused too, so a gallery copy is not copied
    // again. A path that does not exist has failed in canonical() before this.
    const std::string f = file.string(), d = folder.string() + "/";
    return f.compare(0, d.size(), d) == 0 && f.compare(0, (d + "gallery/").size(), d + "gallery/") != 0;
}

bool DesktopHost::onSaveImageToPhotos(const std::string& path) {
    log_.record("onSaveImageToPhotos", {path});
    std::string error;
    if (!isGamePicture(path)) {
        // The return value only says that the host took the call; whether the picture was saved
        // travels through postImageSaved, for failures as well.
        NativeEvents::postImageSaved("failure: not a picture of the game's own folder");
        return true;
    }
    const std::string copy = DesktopFiles::copyIn(path, folder_, "gallery", "photo", error);
    NativeEvents::postImageSaved(copy.empty() ? "failure: " + error : "success");
    return true;
}

bool DesktopHost::sendScreen(const std::string& screenName) {
    log_.record("sendScreen", {screenName});
    return true;
}

bool DesktopHost::onLaunchBrowser(const std::string& address) {
    log_.record("onLaunchBrowser", {address});
    // A refused address or a browser that did not start still counts as a call carried out, but
    // starts no trip.
    if (!DesktopBrowser::open(address, PlatformSettings::get("desktop_browser"))) return true;
    // On the desktop the browser opens beside the game, which goes on where the player was.
    if (pagesTakeTrips()) startTrip("browser", kTripSeconds, nullptr);
    return true;
}

// --- text field ---

bool DesktopHost::initTextField(float x, float y, float width, float height, const std::string& text) {
    log_.record("initTextField", {x, y, width, height, text});
    textField_.place(x, y, width, height, text);
    return true;
}

bool DesktopHost::setTextFieldString(const std::string& text) {
    log_.record("setTextFieldString", {text});
    textField_.setText(text);
    return true;
}

bool DesktopHost::setTextFieldVisible(bool visible) {
    log_.record("setTextFieldVisible", {visible});
    textField_.setVisible(visible);
    return true;
}

bool DesktopHost::getTextFieldString(std::string& text) {
    log_.record("getTextFieldString");
    text = textField_.text();
    return true;
}

bool DesktopHost::deleteKeyboard() {
    log_.record("deleteKeyboard");
    textField_.closeKeyboard();
    return true;
}

// --- posts: an outbox folder stands in for the services ---

bool DesktopHost::post(const char* call, const char* service, const std::string& text, const std::string& imagePath) {
    log_.record(call, {text, imagePath});
    std::string error;
    // The picture goes first because its made name also names the message: twitter-100-1.png is
    // joined by twitter-100-1.txt. If either file fails, the call still returns true, but no
    // finished share is reported.
    const std::string picture = DesktopFiles::copyIn(imagePath, folder_, "outbox", service, error);
    if (picture.empty()) {
        std::fprintf(stderr, "desktop host: %s: %s, nothing posted\n", service, error.c_str());
        return true;
    }
    const std::string message = "outbox/" + std::filesystem::path(picture).stem().string() + ".txt";
    if (!DesktopFiles::writeText(folder_, message, text)) {
        std::fprintf(stderr, "desktop host: %s: the message cannot be written, nothing posted\n", service);
        // Takes the picture back out, so the outbox keeps no post without its text.
        engine::SafeFile::remove(folder_, "outbox/" + std::filesystem::path(picture).filename().string());
        return true;
    }
    // The post is written: the share is done. Under phone trips the player first comes back
    // from the service's page.
    if (pagesTakeTrips()) startTrip(service, kTripSeconds, [] { NativeEvents::postShareFinished(); });
    else NativeEvents::postShareFinished();
    return true;
}

bool DesktopHost::sendTweet(const std::string& text, const std::string& imagePath) {
    return post("sendTweet", "twitter", text, imagePath);
}

bool DesktopHost::onShareFacebook(const std::string& text, const std::string& imagePath) {
    return post("onShareFacebook", "facebook", text, imagePath);
}

// --- the rewarded video and the offer wall ---

void DesktopHost::videoInit(const std::string& activityClass, const std::string& id, const std::string& key) {
    log_.record("initVideoAd", {activityClass, id, key});
    ApppPlayVideoAdSDKPlugin::post("initSuccess");
}

void DesktopHost::videoPrepare() {
    log_.record("prepareAdDelegate");
    ApppPlayVideoAdSDKPlugin::post("prepareAdSuccess");
}

void DesktopHost::videoLoadTrigger(const std::string& id1, const std::string& id2) {
    log_.record("loadTrigger", {id1, id2});
    // Only "nofill" matters at loading. The other outcomes load normally and take effect when the
    // video ends.
    if (PlatformSettings::get("desktop_video_outcome") == "nofill")
        ApppPlayVideoAdSDKPlugin::post("triggerFailure", "nofill", "no video to show");
    else
        ApppPlayVideoAdSDKPlugin::post("triggerSuccess", "house", "zururiva-video", "terrace");
}

void DesktopHost::videoTriggerClick(const std::string& activityClass, const std::string& a, const std::string& b,
                                    const std::string& iosLabel, const std::string& androidLabel,
                                    const std::string& id3, const std::string& id4) {
    log_.record("onTriggerClick", {activityClass, a, b, iosLabel, androidLabel, id3, id4});
    // A second click during a video is logged but does not restart it or its countdown.
    if (ads_.videoPlaying) return;
    ads_.videoPlaying = true;
    // atof gives 0 for text that is not a number; such a video ends on the first pass that counts
    // its time.
    ads_.videoSeconds = std::atof(PlatformSettings::get("desktop_video_seconds").c_str());
    ads_.videoSecondsLeft = ads_.videoSeconds;
    // Fixed at the start, so changing the setting during the video does not alter how this one
    // ends.
    ads_.videoOutcome = PlatformSettings::get("desktop_video_outcome");
    // The -1 leaves the end of the trip to endVideo(), reached through the countdown in update()
    // or through closeVideoEarly().
    startTrip("video", -1, nullptr);
}

void DesktopHost::closeVideoEarly() {
    // "closed" is neither "completed" nor "failed", so endVideo() reports the page as closed,
    // without a conversion.
    if (ads_.videoPlaying) endVideo("closed");
}

void DesktopHost::endVideo(const std::string& outcome) {
    // Cleared before endTrip(), whose callbacks may ask for another video; videoTriggerClick()
    // would ignore that while this flag is set.
    ads_.videoPlaying = false;
    ads_.videoSecondsLeft = 0;
    log_.record("host.videoEnded", {outcome});
    // Back in the game first, then the plug-in's report, as on a phone.
    trip_.afterReturn = [outcome] {
        if (outcome == "completed") {
            ApppPlayVideoAdSDKPlugin::post("conversion", "house", "zururiva-video", "completed");
            ApppPlayVideoAdSDKPlugin::post("closeVideoLP");
        } else if (outcome == "failed") {
            ApppPlayVideoAdSDKPlugin::post("failVideoLP");
        } else {
            ApppPlayVideoAdSDKPlugin::post("closeVideoLP");
        }
    };
    endTrip();
}

void DesktopHost::wallShow(const std::string& activityClass, const std::string& id, const std::string& key,
                           const std::string& orientation) {
    log_.record("ApppAppPlayPlugin::show", {activityClass, id, key, orientation});
    ads_.wallVisible = true;
}

// The house offers live under one address of the game's (a setting), one page each; opening one
// is no trip, the browser shows it beside the game.
void DesktopHost::openOffer(const std::string& offer) {
    const std::string address = PlatformSettings::get("desktop_offer_address") + "/" + offer;
    log_.record("host.offerOpened", {address});
    DesktopBrowser::open(address, PlatformSettings::get("desktop_browser"));
}

void DesktopHost::closeOfferWall() {
    if (!ads_.wallVisible) return;
    ads_.wallVisible = false;
    log_.record("host.offerWallClosed");
}

// --- banner and interstitial ---

void DesktopHost::nendCreateBannerBottom(const std::string& key, const std::string& spotId) {
    log_.record("createNADViewBottom", {key, spotId});
    ads_.bannerCreated = true;
    // Creation and visibility are kept apart: without demo ads the banner exists but stays hidden,
    // and a later nendShowBanner() asks the setting again.
    ads_.bannerVisible = showsAds();
}

void DesktopHost::nendCreateInterstitial(const std::string& key, const std::string& spotId) {
    log_.record("createNADInterstitial", {key, spotId});
    ads_.interstitialCreated = true;
}

void DesktopHost::nendSetInterstitialPortrait() { log_.record("setInterstitialOrientationPortrait"); }

void DesktopHost::nendShowBanner() {
    log_.record("showNADView");
    // Showing a banner that was never created leaves just the call in the log; the noFill line is
    // kept for a created banner that has no ad to show.
    ads_.bannerVisible = ads_.bannerCreated && showsAds();
    if (ads_.bannerCreated && !showsAds()) log_.record("host.noFill", {"banner"});
}

void DesktopHost::nendHideBanner() {
    log_.record("hideNADView");
    ads_.bannerVisible = false;
}

// With no fill nothing shows and nothing waits: the game's next tap is the player's.
void DesktopHost::nendShowInterstitial() {
    log_.record("showNADInterstitialView");
    ads_.interstitialVisible = ads_.interstitialCreated && showsAds();
    if (ads_.interstitialCreated && !showsAds()) log_.record("host.noFill", {"interstitial"});
}

// The game's own request, logged even when nothing shows; closeInterstitial() is the host's side
// and does nothing unless the ad is visible.
void DesktopHost::nendDismissInterstitial() {
    log_.record("dismissNADInterstitialView");
    ads_.interstitialVisible = false;
}

void DesktopHost::closeInterstitial() {
    if (!ads_.interstitialVisible) return;
    ads_.interstitialVisible = false;
    log_.record("host.interstitialClosed");
}

// --- tracking and push ---

void DesktopHost::foxSendConversion(const std::string& address) {
    log_.record("sendConversion", {address});
    // The tracker opens its address outside the app once, on the first launch after install.
    const std::string marker = conversionMarker(folder_);
    std::error_code ec;
    // The marker file in the data folder is what makes this happen once. Its existence alone
    // decides; the time written into it is not read here. Later calls end after the log line.
    if (std::filesystem::exists(marker, ec)) return;
    DesktopFiles::writeText(folder_, kConversionMarkerName, std::to_string(engine::Clock::now()) + "\n");
    // Unlike browser pages and posts, this trip does not depend on pagesTakeTrips().
    startTrip("conversion", kTripSeconds, nullptr);
}

std::string DesktopHost::conversionMarker(const std::string& folder) { return folder + "/" + kConversionMarkerName; }

// Read again at each call, so a changed setting counts from the next ad call on; values other than
// "demo" mean no fill.
bool DesktopHost::showsAds() { return PlatformSettings::get("desktop_ads") == "demo"; }

bool DesktopHost::pagesTakeTrips() { return PlatformSettings::get("desktop_trips") == "phone"; }

void DesktopHost::foxSendStartSession() { log_.record("sendStartSession"); }

void DesktopHost::foxSendLtv(const std::string& pointId) { log_.record("sendLtv", {pointId}); }

// The push calls here have no result to give back: they leave their log line and change no state
// of the host.
void DesktopHost::pushInitialize(const std::string& applicationId, const std::string& credential, int environment,
                                 bool debug) {
    log_.record("GrowthPush::initialize", {applicationId, credential, environment, debug});
}

void DesktopHost::pushRegisterDeviceToken(const std::string& senderId) {
    log_.record("registerDeviceToken", {senderId});
}

void DesktopHost::pushTrackEvent(const std::string& name) { log_.record("trackEvent", {name}); }

void DesktopHost::pushSetDeviceTags() { log_.record("setDeviceTags"); }

void DesktopHost::pushClearBadge() { log_.record("clearBadge"); }

} // namespace platform
