#pragma once
// The desktop stand-in for the phone's Java side and the vendors' plug-ins. Every call is
// written to the call log (with the host's own events, named "host.*"); what a phone would
// show is kept as state the host's overlays draw (indicator, text field, banner, interstitial,
// offer wall, video). The gallery copy, the posts
// and the browser work for real inside the writable folder; their results come back on the
// main thread, as the phone delivers them.
//
// Ads: with the setting desktop_ads = none (the default) the banner and the interstitial are
// answered as a network with nothing to show: the calls are logged, nothing is drawn, no tap
// is taken. desktop_ads = demo shows the house stand-ins. The rewarded video and the offer
// wall are the player's own choice and open under both.
//
// Trips out of the app: the rewarded video and the first F.O.X conversion take the app out, as
// on a phone (the game starts scenes on their return). Pages (onLaunchBrowser) and posts open
// beside the game and the player stays where they were; a post's cbShare comes at once. With
// desktop_trips = phone, pages and posts take the app out too. On a trip the host calls the
// lifecycle's background and, when the trip ends, its foreground. update() drives this and
// must be called on every pass of the program's loop, also while the frame loop is stopped.

#include "platform/ActivityHost.h"
#include "platform/DesktopCallLog.h"
#include "platform/DesktopNotifications.h"
#include "platform/DesktopTextField.h"
#include "platform/PluginHost.h"

#include <deque>
#include <functional>
#include <string>

namespace platform {

class DesktopHost : public ActivityHost, public PluginHost {
public:
    // What the ad stand-ins show now; the host's overlays draw from it.
    struct AdState {
        bool bannerCreated = false, bannerVisible = false;
        bool interstitialCreated = false, interstitialVisible = false;
        bool wallVisible = false;
        bool videoPlaying = false;
        double videoSecondsLeft = 0;
        double videoSeconds = 0;           // its whole length
        std::string videoOutcome;          // completed, closed, failed or nofill
    };

    DesktopHost();                              // the writable folder of the settings
    explicit DesktopHost(std::string folder);   // another folder (tests)

    // --- the program's side ---
    void setLifecycle(std::function<void()> background, std::function<void()> foreground);
    void update(double seconds);                // trips, the video, notices falling due
    double secondsUntilDue() const;             // until update() next has work (a trip, the video, a notice); < 0: none
    bool away() const { return trip_.active; }  // the app is out on a trip now
    void closeInterstitial();                   // the player closed it
    void closeOfferWall();
    void closeVideoEarly();                     // the player closed the video before its end
    void openOffer(const std::string& offer);   // an ad's or the wall's offer: its address opens beside the game

    // --- what a test or an overlay reads ---
    const std::string& folder() const { return folder_; }
    DesktopCallLog& log() { return log_; }
    DesktopNotifications& notifications() { return notifications_; }
    DesktopTextField& textField() { return textField_; }
    const AdState& ads() const { return ads_; }
    const std::string& notice() const { return notice_; }   // a notification that fell due, shown a while; "" when none
    void clearNotice();                                      // the player dismissed it
    struct Message { std::string title, message; };
    const Message* messageBox() const;                       // the message box showing, or null
    void closeMessageBox();                                  // the player tapped its OK: the next waiting one shows
    bool indicatorVisible() const { return indicatorVisible_; }
    const std::string& indicatorMessage() const { return indicatorMessage_; }

    // --- ActivityHost ---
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
    bool getTextFieldString(std::string& text) override;
    bool deleteKeyboard() override;
    bool sendTweet(const std::string& text, const std::string& imagePath) override;
    bool onShareFacebook(const std::string& text, const std::string& imagePath) override;

    // --- PluginHost ---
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

    static std::string conversionMarker(const std::string& folder);  // there once the first conversion took the player out
    static constexpr const char* kConversionMarkerName = "fox-conversion-sent";
    static bool showsAds();        // desktop_ads = demo: the banner and the interstitial stand-ins show
    static bool pagesTakeTrips();  // desktop_trips = phone: pages and posts take the app out
    static constexpr double kTripSeconds = 1.0;   // how long the conversion (and under phone trips a page or a post) keeps the app out
    static constexpr double kNoticeSeconds = 5.0; // how long a notice that fell due shows

private:
    struct Trip {
        bool active = false;
        bool left = false;             // background already called
        double secondsLeft = 0;        // < 0: until ended by the host (the video)
        std::function<void()> afterReturn;
    };

    bool post(const char* call, const char* service, const std::string& text, const std::string& imagePath);
    void startTrip(const std::string& reason, double seconds, std::function<void()> afterReturn);
    void endTrip();
    void endVideo(const std::string& outcome);

    bool isGamePicture(const std::string& path) const;   // a file inside the data folder (not its gallery)
    std::string folder_;
    DesktopCallLog log_;
    DesktopNotifications notifications_;
    DesktopTextField textField_;
    AdState ads_;
    bool indicatorVisible_ = false;
    std::string indicatorMessage_;
    std::deque<Message> messages_;        // the first one shows; the others wait for its OK
    Trip trip_;
    std::string notice_;
    double noticeSeconds_ = 0;
    std::function<void()> background_, foreground_;
};

} // namespace platform
