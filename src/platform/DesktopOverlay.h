#pragma once
// What the desktop host shows over the game, as a phone's Java side and ad plug-ins would: the
// bottom banner and the interstitial (house advertisements of the game itself, shown only with
// desktop_ads = demo; the interstitial closable), the offer wall (closable), the rewarded video
// (a short clip with its progress and countdown, closable early), the message box (title,
// message, OK; modal, on top of everything), and, drawn here as a phone's own system would, the
// modal progress indicator with its message, the text field with its caret, and a notification
// that falls due while the game runs. The banner, the interstitial, the wall, the video and the
// message box are scene files of the art pipeline (host_banner.csb, host_interstitial.csb,
// host_offer_wall.csb, host_video.csb, host_message.csb), loaded by name the first time they
// show; a button "host_offer_open" opens its offer's address beside the game. It is the scene
// runner's overlay: drawn over every scene, never part of one, and its touches are taken
// before the game's listeners see them.

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/SceneRunner.h"
#include "engine/scenefile/Timeline.h"

#include <string>

namespace engine { class Layout; class Text; }

namespace platform {

class DesktopHost;

class DesktopOverlay : public engine::Node {
public:
    static DesktopOverlay* create(DesktopHost& host);

    void sync(double seconds);    // every pass: follows the host's state, moves the clip and the dots
    bool takeTouch(engine::SceneRunner::TouchPhase phase, const engine::Vec2& where);   // true: the host's

    // Node names, for scripts and tests.
    static constexpr const char* kBanner = "host_banner";
    static constexpr const char* kInterstitial = "host_interstitial";
    static constexpr const char* kInterstitialClose = "host_interstitial_close";
    static constexpr const char* kOfferWall = "host_offer_wall";
    static constexpr const char* kOfferWallClose = "host_offer_wall_close";
    static constexpr const char* kOfferOpen = "host_offer_open";        // under a node "host_offer_<id>"
    static constexpr const char* kVideo = "host_video";
    static constexpr const char* kVideoClose = "host_video_close";
    static constexpr const char* kIndicator = "host_indicator";
    static constexpr const char* kTextField = "host_text_field";
    static constexpr const char* kNotice = "host_notice";
    static constexpr const char* kMessage = "host_message";             // the dimmed layer of the message box
    static constexpr const char* kMessageTitle = "host_message_title";
    static constexpr const char* kMessageText = "host_message_text";
    static constexpr const char* kMessageOk = "host_message_ok";

private:
    // A part drawn from a scene file: an empty holder until it first shows, then the file's tree.
    // Its clip runs on the overlay's own clock, which goes on while the game's frame loop is
    // stopped (the video plays while the app is away).
    struct Part {
        Part(const char* f, const char* c, bool l) : file(f), clip(c), loop(l) {}
        const char* file;
        const char* clip;               // played when it appears ("" for none)
        bool loop;
        engine::Node* holder = nullptr;
        engine::Node* tree = nullptr;
        engine::RefPtr<engine::Timeline> timeline;
        double shownFor = 0;            // seconds since it appeared
    };

    explicit DesktopOverlay(DesktopHost& host) : host_(host) {}
    bool build();
    void addPart(Part& part, int z);
    void show(Part& part, bool visible, double seconds);  // loads the file on its first showing, moves its clip
    void buildIndicator();
    void buildTextField();
    void buildNotice();
    bool tapOffer(const Part& part, const engine::Vec2& where);   // a "host_offer_open" under the point: opened
    static bool hit(engine::Node* node, const engine::Vec2& where);   // visible and under the point

    DesktopHost& host_;
    Part banner_{"host_banner.csb", "", false};
    Part interstitial_{"host_interstitial.csb", "show", false};
    Part offerWall_{"host_offer_wall.csb", "", false};
    Part video_{"host_video.csb", "swim", true};
    Part message_{"host_message.csb", "", false};
    engine::Node* indicator_ = nullptr;
    engine::Text* indicatorText_ = nullptr;
    engine::Layout* textField_ = nullptr;
    engine::Text* textFieldText_ = nullptr;
    engine::Node* notice_ = nullptr;
    engine::Text* noticeText_ = nullptr;
    double time_ = 0;
};

} // namespace platform
