#pragma once
// What the desktop host shows over the game, as a phone's Java side and ad plug-ins would: the
// bottom banner and the interstitial (house advertisements of the game itself, the interstitial
// closable), the offer wall (closable), the rewarded video (a short host-made clip with its
// countdown, closable early), the modal progress indicator with its message, the message box
// (title, message, OK; modal, on top of everything), the text field with its caret, and a
// notification that falls due while the game runs. It is the scene
// runner's overlay: drawn over every scene, never part of one,
// and its touches are taken before the game's listeners see them.

#include "engine/core/Node.h"
#include "engine/core/SceneRunner.h"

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
    explicit DesktopOverlay(DesktopHost& host) : host_(host) {}
    bool build();
    void buildBanner();
    void buildInterstitial();
    void buildOfferWall();
    void buildVideo();
    void buildIndicator();
    void buildTextField();
    void buildNotice();
    void buildMessageBox();
    void addPictures();                 // the game's creatures in the ads, once found
    static bool hit(engine::Node* node, const engine::Vec2& where);   // visible and under the point

    DesktopHost& host_;
    engine::Node* banner_ = nullptr;
    engine::Node* interstitial_ = nullptr;
    engine::Node* offerWall_ = nullptr;
    engine::Node* video_ = nullptr;
    engine::Layout* videoPicture_ = nullptr;
    engine::Node* videoSwimmer_ = nullptr;
    engine::Layout* videoProgress_ = nullptr;
    engine::Text* videoCountdown_ = nullptr;
    engine::Node* indicator_ = nullptr;
    engine::Text* indicatorText_ = nullptr;
    engine::Layout* textField_ = nullptr;
    engine::Text* textFieldText_ = nullptr;
    engine::Node* notice_ = nullptr;
    engine::Text* noticeText_ = nullptr;
    engine::Node* message_ = nullptr;
    engine::Text* messageTitle_ = nullptr;
    engine::Text* messageText_ = nullptr;
    bool picturesAdded_ = false;
    double time_ = 0;
};

} // namespace platform
