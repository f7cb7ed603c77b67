/*
 * Builds a layer of nodes over the game and keeps it in step with the desktop host. Data flows one
 * way in sync, which reads the host's state on each pass and sets visibility, texts and clip
 * frames from it. Touches flow the other way: takeTouch turns a finished tap into a call on the
 * host, and the screen follows at the next sync. Parts drawn from scene files start as empty
 * holders and are filled by show; the indicator, text field and notice are built at once.
 */
#include "platform/DesktopOverlay.h"

#include "engine/math/DesignSize.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "platform/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace platform {
namespace {

// What the phone's own system draws (indicator, text field, notification) in the game's sea and ink.
const Color3B kSea{46, 120, 160};
const Color3B kFoam{255, 250, 238};
const Color4B kInk{92, 58, 30, 255};
const Color4B kWhite{255, 255, 255, 255};

constexpr float kW = engine::kDesignSize.width, kH = engine::kDesignSize.height;
constexpr const char* kNoticeIcon = "res/icon/zururiva_64.png";

Layout* panel(const Size& size, const Color3B& colour, uint8_t opacity = 255) {
    Layout* l = Layout::create();
    l->setContentSize(size);
    l->setBackgroundColorType(Layout::Background::solid);
    l->setBackgroundColor(colour);
    l->setBackgroundColorOpacity(opacity);
    return l;
}

// The parent keeps the text alive, so the returned pointer is good only as long as the parent is.
Text* label(Node* parent, const std::string& s, float size, const Color4B& colour, const Vec2& at,
            const Vec2& anchor = Vec2(0.5f, 0.5f)) {
    Text* t = Text::create(s, "", size);
    t->setTextColor(colour);
    t->setAnchorPoint(anchor);
    t->setPosition(at);
    parent->addChild(t);
    return t;
}

} // namespace

DesktopOverlay* DesktopOverlay::create(DesktopHost& host) {
    auto* overlay = new DesktopOverlay(host);
    if (!overlay->init() || !overlay->build()) {
        // Not yet in the autorelease pool, so a failed overlay is deleted directly. A finished one
        // must be added or retained by the caller before the pool drains.
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

// The numbers given to the parts set only the drawing order; takeTouch has its own order of
// asking.
bool DesktopOverlay::build() {
    setName("host_overlay");
    setContentSize(Size(kW, kH));
    addPart(banner_, 1);
    addPart(interstitial_, 2);
    addPart(offerWall_, 3);
    addPart(video_, 4);
    buildIndicator();
    buildTextField();
    buildNotice();
    addPart(message_, 8);
    // Last, because sync uses every holder and node made above.
    sync(0);
    return true;
}

// The holder's visible flag also serves as the part's "is showing" state, read by show and
// takeTouch.
void DesktopOverlay::addPart(Part& part, int z) {
    part.holder = Node::create();
    part.holder->setContentSize(Size(kW, kH));
    part.holder->setVisible(false);
    addChild(part.holder, z);
}

// The files are found through the game's search paths, which the launch sets: a part is loaded
// when it first shows, never before.
void DesktopOverlay::show(Part& part, bool visible, double seconds) {
    // Must be read before setVisible overwrites the old state.
    const bool appearing = visible && !part.holder->isVisible();
    part.holder->setVisible(visible);
    if (!visible) return;
    if (appearing) {
        part.shownFor = 0;
        // The tree is kept when the part hides, so later showings reuse it and only restart the
        // clip. After a failed load the next appearance tries again, not every pass.
        if (!part.tree) {
            part.tree = SceneFileLoader::load(part.file);
            if (!part.tree) return;   // reported by the loader; the part stays an empty, modal layer
            part.holder->addChild(part.tree);
            if (*part.clip && (part.timeline = SceneFileLoader::createTimeline(part.file))) part.timeline->start(part.tree);
        }
    } else {
        // The pass on which a part appears adds no time, so its clip begins on its first frame.
        part.shownFor += seconds;
    }
    if (!part.timeline) return;
    const auto clip = part.timeline->getData().clips.find(part.clip);
    if (clip == part.timeline->getData().clips.end()) return;
    const int first = clip->second.first, last = clip->second.second;
    const int frame = static_cast<int>(part.shownFor * Timeline::kFramesPerSecond);
    // Both ends of a clip belong to it, hence the + 1. For a clip of frames 10 to 39 at frame 65,
    // a loop shows 10 + 65 % 30 = 15, while a single run stays on 39.
    part.timeline->pauseAtFrame(part.loop ? first + frame % (last - first + 1) : std::min(first + frame, last));
}

void DesktopOverlay::buildIndicator() {
    Layout* dim = panel(Size(kW, kH), Color3B(0, 0, 0), 120);
    dim->setName(kIndicator);
    Layout* box = panel(Size(380, 170), Color3B(40, 40, 40), 230);
    box->setPosition(Vec2((kW - 380) / 2, (kH - 170) / 2));
    indicatorText_ = label(box, "", 30, kWhite, Vec2(190, 85));
    dim->addChild(box);
    indicator_ = dim;
    addChild(dim, 5);
}

// The sizes given here are only starting values; sync sets the real ones from the host's field.
void DesktopOverlay::buildTextField() {
    textField_ = panel(Size(10, 10), kSea);
    textField_->setName(kTextField);
    Layout* inside = panel(Size(6, 6), kFoam);
    inside->setName("inside");
    inside->setPosition(Vec2(3, 3));
    // Added before the text because sync resizes the first child as the inner area.
    textField_->addChild(inside);
    textFieldText_ = label(textField_, "", 24, kInk, Vec2(12, 0), Vec2(0, 1));
    addChild(textField_, 6);
}

// A phone's notification banner, sliding in at the top while the notice lasts.
void DesktopOverlay::buildNotice() {
    Layout* n = panel(Size(600, 110), Color3B(250, 250, 250), 240);
    n->setName(kNotice);
    // Leaves a gap of 20 above the panel, which is 110 high.
    n->setPosition(Vec2(20, kH - 130));
    // The game's icon, as the phone shows the app's; a sea-blue tile where res/ is not there.
    const std::string iconFile = FileUtils::shared().findFullPath(kNoticeIcon);
    Node* icon = iconFile.empty() ? static_cast<Node*>(panel(Size(70, 70), kSea)) : ImageView::create(iconFile);
    icon->setContentSize(Size(70, 70));
    icon->setAnchorPoint(Vec2(0, 0));
    icon->setPosition(Vec2(20, 20));
    n->addChild(icon);
    label(n, "祖鲁瓦的海边露台", 20, Color4B(120, 120, 120, 255), Vec2(110, 84), Vec2(0, 0.5f));
    noticeText_ = label(n, "", 24, kInk, Vec2(110, 44), Vec2(0, 0.5f));
    // The text begins at 110 and may be 470 wide, which leaves 20 free at the right edge of the
    // 600.
    noticeText_->setTextAreaSize(Size(470, 60));
    notice_ = n;
    addChild(n, 7);
}

void DesktopOverlay::sync(double seconds) {
    time_ += seconds;
    const DesktopHost::AdState& ads = host_.ads();
    show(banner_, ads.bannerVisible, seconds);
    show(interstitial_, ads.interstitialVisible, seconds);
    show(offerWall_, ads.wallVisible, seconds);

    show(video_, ads.videoPlaying, seconds);
    if (ads.videoPlaying && video_.tree) {
        // With 6 of 15 seconds left this gives 0.6, so the bar stands at 60. A video without a
        // length counts as done, which avoids dividing by zero.
        const double done = ads.videoSeconds > 0 ? 1.0 - ads.videoSecondsLeft / ads.videoSeconds : 1.0;
        if (auto* progress = dynamic_cast<LoadingBar*>(video_.tree->findDescendant("host_video_progress")))
            progress->setPercent(static_cast<float>(100 * done));
        // Rounded up, so 5.2 seconds left reads as 6 and 0 appears only at the end.
        if (auto* countdown = dynamic_cast<Text*>(video_.tree->findDescendant("host_video_countdown")))
            countdown->setString("还有 " + std::to_string(static_cast<int>(std::ceil(ads.videoSecondsLeft))) + " 秒");
    }

    indicator_->setVisible(host_.indicatorVisible());
    if (host_.indicatorVisible()) {
        // Three steps a second through 0 to 3 dots: at 0.7 seconds two dots, at 1.4 seconds none
        // again.
        const int dots = static_cast<int>(time_ * 3.0) % 4;
        indicatorText_->setString(host_.indicatorMessage() + std::string(static_cast<size_t>(dots), '.'));
    }

    const DesktopTextField& field = host_.textField();
    textField_->setVisible(field.visible());
    if (field.visible()) {
        // The lower limit of 40 keeps the text area below positive after its margins are taken
        // off.
        const float w = std::max(field.width(), 40.0f), h = std::max(field.height(), 40.0f);
        textField_->setContentSize(Size(w, h));
        // A field 60 high and 100 from the top gets its lower edge at kH - 160.
        textField_->setPosition(Vec2(field.x(), kH - field.yFromTop() - h));   // the phone places it from the top
        textField_->getChildren().front()->setContentSize(Size(w - 6, h - 6));
        // The caret is on for half a second and off for the next, and only while the keyboard is
        // open.
        const bool caret = field.keyboardOpen() && static_cast<int>(time_ * 2.0) % 2 == 0;
        textFieldText_->setTextAreaSize(Size(w - 24, h - 12));
        textFieldText_->setPosition(Vec2(12, h - 6));
        textFieldText_->setString(field.text() + (caret ? "|" : ""));
    }

    notice_->setVisible(!host_.notice().empty());
    if (!host_.notice().empty()) noticeText_->setString(host_.notice());

    const DesktopHost::Message* message = host_.messageBox();
    show(message_, message != nullptr, seconds);
    if (message && message_.tree) {
        // Set on every pass, since after an OK the next waiting message can take over without the
        // box ever hiding.
        if (auto* title = dynamic_cast<Text*>(message_.tree->findDescendant(kMessageTitle))) title->setString(message->title);
        if (auto* text = dynamic_cast<Text*>(message_.tree->findDescendant(kMessageText))) text->setString(message->message);
    }

    // Runs after all parts are updated: the overlay itself is visible only while at least one
    // child is.
    bool any = false;
    for (Node* child : getChildren()) any = any || child->isVisible();
    setVisible(any);
}

// A null node counts as not hit, so callers can pass a lookup that found nothing. The point is
// tested in the node's own space, edges included.
bool DesktopOverlay::hit(Node* node, const Vec2& where) {
    if (!node || !node->isVisibleInTree()) return false;
    const Vec2 local = node->convertToNodeSpace(where);
    const Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// An offer's button under the finger opens its address: the id is the name of the offer's node.
bool DesktopOverlay::tapOffer(const Part& part, const Vec2& where) {
    if (!part.tree) return false;
    for (Node* button : part.tree->findAll(std::string("//") + kOfferOpen)) {
        if (!hit(button, where)) continue;
        const std::string prefix = "host_offer_";
        // Starts at the parent because the button's own name begins with the same prefix. The
        // nearest match wins: under "host_offer_abc" the offer is "abc".
        for (Node* n = button->getParent(); n && n != part.holder; n = n->getParent()) {
            if (n->getName().compare(0, prefix.size(), prefix) == 0) {
                host_.openOffer(n->getName().substr(prefix.size()));
                return true;
            }
        }
    }
    return false;
}

// Each phase over a showing part is taken, so the game sees no half of a gesture, but only the end
// of a touch acts.
bool DesktopOverlay::takeTouch(SceneRunner::TouchPhase phase, const Vec2& where) {
    using Phase = SceneRunner::TouchPhase;
    const bool ended = phase == Phase::ended;
    auto below = [](const Part& part, const char* name) { return part.tree ? part.tree->findDescendant(name) : nullptr; };
    // The top-most showing part takes the finger; the modal ones take every finger.
    if (message_.holder->isVisibleInTree()) {
        if (ended && hit(below(message_, kMessageOk), where)) host_.closeMessageBox();
        return true;
    }
    // No tap dismisses the indicator; it blocks the game until the host hides it.
    if (hit(indicator_, where) || indicator_->isVisibleInTree()) return true;
    if (video_.holder->isVisibleInTree()) {
        if (ended && hit(below(video_, kVideoClose), where)) host_.closeVideoEarly();
        return true;
    }
    if (offerWall_.holder->isVisibleInTree()) {
        // The close button is asked first; a tap elsewhere opens an offer if one of its buttons is
        // there, and the wall stays open either way.
        if (ended && hit(below(offerWall_, kOfferWallClose), where)) host_.closeOfferWall();
        else if (ended) tapOffer(offerWall_, where);
        return true;
    }
    if (interstitial_.holder->isVisibleInTree()) {
        if (ended && hit(below(interstitial_, kInterstitialClose), where)) host_.closeInterstitial();
        else if (ended && tapOffer(interstitial_, where)) host_.closeInterstitial();   // the player went to see it
        return true;
    }
    // From here on the parts are not modal: a finger beside them goes on to the next check and at
    // last to the game.
    if (hit(notice_, where)) {
        if (ended) host_.clearNotice();
        return true;
    }
    if (hit(textField_, where)) {
        if (ended) host_.textField().setVisible(true);   // a tap on the field opens its keyboard
        return true;
    }
    // Tests the loaded tree, not the holder, which is as large as the screen and would take every
    // finger.
    if (!banner_.holder->isVisibleInTree() || !hit(banner_.tree, where)) return false;
    if (ended) tapOffer(banner_, where);
    return true;
}

} // namespace platform
