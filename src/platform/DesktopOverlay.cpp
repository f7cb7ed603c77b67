/*
 * Builds a fixed tree of panels and labels once, then only shows, hides and refills them from the
 * host's state. Each builder stores the nodes that change later; sync() reads the host and updates
 * them, and takeTouch() turns taps into calls on the host. A tap never hides a part directly: the
 * part follows when sync() next sees the changed state. The z orders 1 to 8 given in the builders
 * and the order of tests in takeTouch() describe the same stacking, so they must be changed
 * together.
 */
#include "platform/DesktopOverlay.h"

#include "engine/math/DesignSize.h"
#include "engine/resources/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/DesktopHost.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace platform {
namespace {

// The game's own palette: sea, sand, driftwood ink, coral for what asks to be tapped.
const Color3B kSea{46, 120, 160};
const Color3B kDeepSea{24, 70, 104};
const Color3B kSand{246, 226, 180};
const Color3B kFoam{255, 250, 238};
const Color3B kCoral{238, 112, 84};
const Color4B kInk{92, 58, 30, 255};
const Color4B kWhite{255, 255, 255, 255};

constexpr float kW = engine::kDesignSize.width, kH = engine::kDesignSize.height;

// A plain coloured rectangle. The anchor is not set here, and the positions given to panels are
// those of their lower left corner: the banner's foam strip is 6 high at y 94, which ends at the
// banner's height of 100.
Layout* panel(const Size& size, const Color3B& colour, uint8_t opacity = 255) {
    Layout* l = Layout::create();
    l->setContentSize(size);
    l->setBackgroundColorType(Layout::Background::solid);
    l->setBackgroundColor(colour);
    l->setBackgroundColorOpacity(opacity);
    return l;
}

// Adds the text to the parent and returns it, so that callers can keep it for later changes. The
// default anchor centres the text on the point; an anchor of (0, 0.5) makes the point its left
// end, which lines up rows of different lengths.
Text* label(Node* parent, const std::string& s, float size, const Color4B& colour, const Vec2& at,
            const Vec2& anchor = Vec2(0.5f, 0.5f)) {
    Text* t = Text::create(s, "", size);
    t->setTextColor(colour);
    t->setAnchorPoint(anchor);
    t->setPosition(at);
    parent->addChild(t);
    return t;
}

// Unlike panel(), this is placed by its centre. The title is sized from the height: a pill 50 high
// gets text of 22.5.
Layout* pill(Node* parent, const std::string& title, const Size& size, const Vec2& centre, const Color3B& colour) {
    Layout* p = panel(size, colour);
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    p->setPosition(centre);
    label(p, title, size.height * 0.45f, kWhite, Vec2(size.width / 2, size.height / 2));
    parent->addChild(p);
    return p;
}

// The name is what takeTouch() looks the button up by; without it the part could not be closed by
// a tap.
Layout* closeButton(Node* parent, const char* name, const Vec2& centre) {
    Layout* x = pill(parent, "×", Size(64, 64), centre, kDeepSea);
    x->setName(name);
    return x;
}

} // namespace

// Gives null if either step fails, deleting the half-built overlay before it is handed to
// autorelease.
DesktopOverlay* DesktopOverlay::create(DesktopHost& host) {
    auto* overlay = new DesktopOverlay(host);
    if (!overlay->init() || !overlay->build()) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

bool DesktopOverlay::build() {
    setName("host_overlay");
    setContentSize(Size(kW, kH));
    buildBanner();
    buildInterstitial();
    buildOfferWall();
    buildVideo();
    buildIndicator();
    buildTextField();
    buildNotice();
    buildMessageBox();
    // Comes after all the builders because sync() uses their nodes without null checks. It also
    // hides whatever the host is not showing, so nothing flashes up before the first pass.
    sync(0);
    return true;
}

void DesktopOverlay::buildBanner() {
    Layout* b = panel(Size(kW, 100), kSea);
    b->setName(kBanner);
    Layout* foam = panel(Size(kW, 6), kFoam);
    foam->setPosition(Vec2(0, 94));
    b->addChild(foam);
    Node* slot = Node::create();   // a visitor's thumbnail, once the game's pictures can be found
    slot->setName("host_picture_slot");
    // The tag is the number of the picture that addPictures() loads into the slot, here
    // thumb_blubby_009.png; 9 also selects the smaller picture size.
    slot->setTag(9);
    slot->setPosition(Vec2(40, 50));
    b->addChild(slot);
    Layout* tag = panel(Size(44, 22), kDeepSea);
    tag->setPosition(Vec2(590, 74));
    label(tag, "广告", 14, kWhite, Vec2(22, 11));
    b->addChild(tag);
    label(b, "祖鲁瓦的海边露台", 30, kWhite, Vec2(92, 62), Vec2(0, 0.5f));
    label(b, "新玩具到货 · 看看今天谁来玩了！", 20, Color4B(kFoam, 255), Vec2(92, 28), Vec2(0, 0.5f));
    pill(b, "打开", Size(110, 50), Vec2(560, 48), kCoral);
    banner_ = b;
    addChild(b, 1);
}

void DesktopOverlay::buildInterstitial() {
    // Covers the whole design area at opacity 150 of 255, so the game stays visible, but darkened,
    // around the card.
    Layout* dim = panel(Size(kW, kH), Color3B(0, 0, 0), 150);
    dim->setName(kInterstitial);
    Layout* card = panel(Size(520, 700), kSand);
    card->setPosition(Vec2(60, 218));
    Layout* head = panel(Size(520, 120), kSea);
    head->setPosition(Vec2(0, 580));
    label(head, "今日推荐", 26, Color4B(kFoam, 255), Vec2(260, 84));
    label(head, "海边来了新朋友", 40, kWhite, Vec2(260, 38));
    card->addChild(head);
    Layout* sea = panel(Size(440, 260), kDeepSea);
    sea->setPosition(Vec2(40, 290));
    Layout* beach = panel(Size(440, 70), kFoam);
    sea->addChild(beach);
    label(sea, "～  ～  ～  ～", 34, kWhite, Vec2(220, 120));
    for (int i = 0; i < 3; ++i) {   // three visitors, once the game's pictures can be found
        Node* slot = Node::create();
        slot->setName("host_picture_slot");
        // Tags 1 to 3 pick three different pictures. The slots stand at x 80, 220 and 360, evenly
        // about the middle of the 440 wide panel.
        slot->setTag(i + 1);
        slot->setPosition(Vec2(80 + 140 * i, 110));
        sea->addChild(slot);
    }
    card->addChild(sea);
    Text* body = label(card, "摆上玩具、放好食物，稀有的祖鲁瓦也会来做客，还会留下贝壳哦。", 24, kInk, Vec2(260, 200));
    body->setTextAreaSize(Size(440, 110));
    body->setTextHorizontalAlignment(TextHAlign::center);
    pill(card, "去看看", Size(260, 76), Vec2(260, 70), kCoral);
    closeButton(card, kInterstitialClose, Vec2(490, 670));
    dim->addChild(card);
    interstitial_ = dim;
    addChild(dim, 2);
}

void DesktopOverlay::buildOfferWall() {
    Layout* wall = panel(Size(kW, kH), kSand);
    wall->setName(kOfferWall);
    Layout* head = panel(Size(kW, 140), kSea);
    head->setPosition(Vec2(0, kH - 140));
    label(head, "更多好玩的", 40, kWhite, Vec2(kW / 2, 70));
    wall->addChild(head);
    const char* apps[][2] = {{"祖鲁瓦的海边露台", "收集来做客的小家伙们"}, {"贝壳收集日记", "金贝壳、普通贝壳，一个都不放过"},
                             {"海风相册", "把露台上的每一刻拍下来"},       {"露台小商店", "玩具和点心，每天都有新货"}};
    // The first row's top is at kH - 170, 30 below the heading. Each step of 160 is the row's
    // height of 130 plus a gap of 30.
    float y = kH - 300;
    for (const auto& app : apps) {
        Layout* row = panel(Size(580, 130), kFoam);
        row->setPosition(Vec2(30, y));
        Layout* icon = panel(Size(96, 96), kSea);
        icon->setPosition(Vec2(17, 17));
        row->addChild(icon);
        label(row, app[0], 28, kInk, Vec2(130, 86), Vec2(0, 0.5f));
        label(row, app[1], 20, Color4B(140, 110, 80, 255), Vec2(130, 44), Vec2(0, 0.5f));
        pill(row, "免费", Size(100, 50), Vec2(515, 65), kCoral);
        wall->addChild(row);
        y -= 160;
    }
    closeButton(wall, kOfferWallClose, Vec2(kW - 50, kH - 70));
    offerWall_ = wall;
    addChild(wall, 3);
}

void DesktopOverlay::buildVideo() {
    Layout* v = panel(Size(kW, kH), Color3B(0, 0, 0));
    v->setName(kVideo);
    videoPicture_ = panel(Size(kW, 360), kSea);
    videoPicture_->setPosition(Vec2(0, 388));
    Layout* shore = panel(Size(kW, 90), kSand);
    videoPicture_->addChild(shore);
    videoSwimmer_ = Node::create();
    videoSwimmer_->setPosition(Vec2(0, 100));
    Layout* shape = panel(Size(80, 60), kCoral);
    // addPictures() hides the shape by this name once a picture stands in the slot beside it. Both
    // must stay children of the swimmer, because only siblings of the slot are searched.
    shape->setName("host_picture_fallback");
    videoSwimmer_->addChild(shape);
    Node* slot = Node::create();
    slot->setName("host_picture_slot");
    slot->setTag(4);
    videoSwimmer_->addChild(slot);
    videoPicture_->addChild(videoSwimmer_);
    label(videoPicture_, "祖鲁瓦的海边露台", 36, kWhite, Vec2(kW / 2, 290));
    v->addChild(videoPicture_);
    label(v, "看完视频可以领取金贝壳", 26, kWhite, Vec2(kW / 2, 320));
    Layout* track = panel(Size(560, 12), Color3B(70, 70, 70));
    track->setPosition(Vec2(40, 250));
    // Starts empty; sync() widens it up to 560, the width of the track.
    videoProgress_ = panel(Size(0, 12), kCoral);
    track->addChild(videoProgress_);
    v->addChild(track);
    videoCountdown_ = label(v, "", 24, kWhite, Vec2(kW / 2, 210));
    closeButton(v, kVideoClose, Vec2(kW - 50, kH - 70));
    video_ = v;
    addChild(v, 4);
}

void DesktopOverlay::buildIndicator() {
    Layout* dim = panel(Size(kW, kH), Color3B(0, 0, 0), 120);
    dim->setName(kIndicator);
    Layout* box = panel(Size(380, 170), Color3B(40, 40, 40), 230);
    box->setPosition(Vec2((kW - 380) / 2, (kH - 170) / 2));
    // Left empty here, as sync() writes the message and its moving dots.
    indicatorText_ = label(box, "", 30, kWhite, Vec2(190, 85));
    dim->addChild(box);
    indicator_ = dim;
    addChild(dim, 5);
}

void DesktopOverlay::buildTextField() {
    // The sizes here are only placeholders: sync() sets the real ones from the host's field
    // whenever it is visible.
    textField_ = panel(Size(10, 10), kSea);
    textField_->setName(kTextField);
    Layout* inside = panel(Size(6, 6), kFoam);
    inside->setName("inside");
    inside->setPosition(Vec2(3, 3));
    // Must be added before the text, since sync() takes the first child to be this inner panel.
    textField_->addChild(inside);
    // Anchored at its upper left corner, so that the text starts at the top of the field whatever
    // the field's height.
    textFieldText_ = label(textField_, "", 24, kInk, Vec2(12, 0), Vec2(0, 1));
    addChild(textField_, 6);
}

// The ads show the game's own creatures when their pictures are there (the search paths are set
// at launch); until then, and without them, the drawn shapes stand alone.
void DesktopOverlay::addPictures() {
    // sync() calls this on every pass, so the search is repeated until the first picture is found
    // and skipped from then on.
    if (picturesAdded_) return;
    const std::string first = FileUtils::shared().findFullPath("thumb_blubby_001.png");
    if (first.empty()) return;
    // Set before the loop, so there is one attempt for the whole set. A slot whose own picture is
    // missing stays empty and is not tried again.
    picturesAdded_ = true;
    // The slots lie several levels down, inside cards and panels, so they are searched by name
    // through the whole tree.
    for (Node* slot : findAll("//host_picture_slot")) {
        char name[32];
        // Tag 4 becomes thumb_blubby_004.png.
        std::snprintf(name, sizeof name, "thumb_blubby_%03d.png", slot->getTag());
        const std::string path = FileUtils::shared().findFullPath(name);
        if (path.empty()) continue;
        ImageView* picture = ImageView::create(path);
        // The banner is 100 high, so its picture gets a side of 76; the others get 120.
        const float side = slot->getTag() == 9 ? 76.0f : 120.0f;
        picture->setContentSize(Size(side, side));
        slot->addChild(picture);
        for (Node* sibling : slot->getParent()->getChildren())
            if (sibling->getName() == "host_picture_fallback") sibling->setVisible(false);
    }
}

// A phone's notification banner, sliding in at the top while the notice lasts.
void DesktopOverlay::buildNotice() {
    Layout* n = panel(Size(600, 110), Color3B(250, 250, 250), 240);
    n->setName(kNotice);
    n->setPosition(Vec2(20, kH - 130));
    Layout* icon = panel(Size(70, 70), kSea);
    icon->setPosition(Vec2(20, 20));
    n->addChild(icon);
    label(n, "祖鲁瓦的海边露台", 20, Color4B(120, 120, 120, 255), Vec2(110, 84), Vec2(0, 0.5f));
    noticeText_ = label(n, "", 24, kInk, Vec2(110, 44), Vec2(0, 0.5f));
    // A fixed area keeps a long notice inside the 600 wide banner: it starts at x 110 and ends at
    // 580.
    noticeText_->setTextAreaSize(Size(470, 60));
    notice_ = n;
    addChild(n, 7);
}

// The phone's alert: the title on a band of sea, the message below it, one OK.
void DesktopOverlay::buildMessageBox() {
    Layout* dim = panel(Size(kW, kH), Color3B(0, 0, 0), 140);
    dim->setName(kMessage);
    Layout* card = panel(Size(500, 380), kSand);
    card->setPosition(Vec2((kW - 500) / 2, (kH - 380) / 2));
    Layout* head = panel(Size(500, 96), kSea);
    // 284 plus the band's height of 96 is 380, the top edge of the card.
    head->setPosition(Vec2(0, 284));
    messageTitle_ = label(head, "", 32, kWhite, Vec2(250, 48));
    messageTitle_->setName(kMessageTitle);
    card->addChild(head);
    messageText_ = label(card, "", 26, kInk, Vec2(250, 190));
    messageText_->setName(kMessageText);
    messageText_->setTextAreaSize(Size(430, 150));
    messageText_->setTextHorizontalAlignment(TextHAlign::center);
    messageText_->setTextVerticalAlignment(TextVAlign::center);
    // Renamed from outside because pill() sets no name, and takeTouch() finds the OK button by it.
    pill(card, "好", Size(220, 72), Vec2(250, 62), kCoral)->setName(kMessageOk);
    dim->addChild(card);
    message_ = dim;
    addChild(dim, 8);
}

// The time passed in only drives the animations; what is shown comes from the host. Contents are
// refreshed just for the parts that are showing, so hidden ones keep their last text.
void DesktopOverlay::sync(double seconds) {
    time_ += seconds;
    addPictures();
    const DesktopHost::AdState& ads = host_.ads();
    banner_->setVisible(ads.bannerVisible);
    interstitial_->setVisible(ads.interstitialVisible);
    offerWall_->setVisible(ads.wallVisible);

    video_->setVisible(ads.videoPlaying);
    if (ads.videoPlaying) {
        // With 6 of 15 seconds left, done is 0.6 and the bar 336 wide. A clip of length zero
        // counts as finished, which avoids dividing by zero.
        const double done = ads.videoSeconds > 0 ? 1.0 - ads.videoSecondsLeft / ads.videoSeconds : 1.0;
        videoProgress_->setContentSize(Size(static_cast<float>(560 * done), 12));
        // Moves 160 units a second from x -120 to kW and starts over. The shape is 80 wide, so it
        // begins wholly off the left edge and has left on the right before it jumps back.
        videoSwimmer_->setPositionX(static_cast<float>(std::fmod(time_ * 160.0, kW + 120.0) - 120.0));
        // Rounded up, so the last fraction of a second still reads 1, not 0.
        videoCountdown_->setString("还有 " + std::to_string(static_cast<int>(std::ceil(ads.videoSecondsLeft))) + " 秒");
    }

    indicator_->setVisible(host_.indicatorVisible());
    if (host_.indicatorVisible()) {
        // Cycles through 0 to 3 dots, three steps a second.
        const int dots = static_cast<int>(time_ * 3.0) % 4;
        indicatorText_->setString(host_.indicatorMessage() + std::string(static_cast<size_t>(dots), '.'));
    }

    const DesktopTextField& field = host_.textField();
    textField_->setVisible(field.visible());
    if (field.visible()) {
        // The least size of 40 leaves something to see and tap, and keeps the sizes derived below
        // positive: the text area is at least 16 by 28.
        const float w = std::max(field.width(), 40.0f), h = std::max(field.height(), 40.0f);
        textField_->setContentSize(Size(w, h));
        // Uses the h just limited, so a field that was enlarged keeps its top edge and grows
        // downwards. With yFromTop 100 and h 50 the lower edge is 150 below the top.
        textField_->setPosition(Vec2(field.x(), kH - field.yFromTop() - h));   // the phone places it from the top
        textField_->getChildren().front()->setContentSize(Size(w - 6, h - 6));
        // On for half a second, then off for half a second, and absent while the keyboard is
        // closed.
        const bool caret = field.keyboardOpen() && static_cast<int>(time_ * 2.0) % 2 == 0;
        textFieldText_->setTextAreaSize(Size(w - 24, h - 12));
        textFieldText_->setPosition(Vec2(12, h - 6));
        // The caret is added to the drawn string only, never to the host's text.
        textFieldText_->setString(field.text() + (caret ? "|" : ""));
    }

    notice_->setVisible(!host_.notice().empty());
    if (!host_.notice().empty()) noticeText_->setString(host_.notice());

    const DesktopHost::Message* message = host_.messageBox();
    message_->setVisible(message != nullptr);
    if (message) {
        messageTitle_->setString(message->title);
        messageText_->setString(message->message);
    }

    // Hides the whole overlay when no part shows. The test needs each child's own flag: one that
    // took the hidden parent into account would keep the overlay hidden for good.
    bool any = false;
    for (Node* child : getChildren()) any = any || child->isVisible();
    setVisible(any);
}

// Converts the point into the node's own space, so the offsets of its parents are accounted for. A
// null node, as a failed lookup would give, counts as a miss; the edges count as inside.
bool DesktopOverlay::hit(Node* node, const Vec2& where) {
    if (!node || !node->isVisibleInTree()) return false;
    const Vec2 local = node->convertToNodeSpace(where);
    const Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Handles every phase of a touch, but acts only when the finger lifts, and only the lifting point
// decides which button is meant. The earlier phases still return true over a part, so the game
// does not receive the start of a touch that belongs to the host.
bool DesktopOverlay::takeTouch(SceneRunner::TouchPhase phase, const Vec2& where) {
    using Phase = SceneRunner::TouchPhase;
    const bool ended = phase == Phase::ended;
    // The top-most showing part takes the finger; the modal ones take every finger.
    if (message_->isVisibleInTree()) {
        if (ended && hit(message_->findDescendant(kMessageOk), where)) host_.closeMessageBox();
        return true;
    }
    // No button here: the indicator blocks all touches until the host takes it down.
    if (hit(indicator_, where) || indicator_->isVisibleInTree()) return true;
    if (video_->isVisibleInTree()) {
        if (ended && hit(video_->getChildByName(kVideoClose), where)) host_.closeVideoEarly();
        return true;
    }
    if (offerWall_->isVisibleInTree()) {
        if (ended && hit(offerWall_->findDescendant(kOfferWallClose), where)) host_.closeOfferWall();
        return true;
    }
    if (interstitial_->isVisibleInTree()) {
        if (ended && hit(interstitial_->findDescendant(kInterstitialClose), where)) host_.closeInterstitial();
        return true;
    }
    // From here on the parts are not modal, so a touch beside them falls through to the next test.
    if (hit(notice_, where)) {
        if (ended) host_.clearNotice();
        return true;
    }
    if (hit(textField_, where)) {
        if (ended) host_.textField().setVisible(true);   // a tap on the field opens its keyboard
        return true;
    }
    // The banner swallows touches without acting on them. Anywhere else the result is false and
    // the touch is left to the game.
    return hit(banner_, where);
}

} // namespace platform
