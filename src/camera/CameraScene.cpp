// The camera screen: building it over the terrace's drawing, the focus targets, and the frame
// (dragging, resizing, closing). The shots themselves are in CameraSceneShots.cpp.

#include "camera/CameraScene.h"

#include "app/ExternalAdManager.h"
#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ShapeNode.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "platform/CommonNativeBridge.h"
#include "simulation/DataManager.h"
#include "terrace/Palette.h"
#include "terrace/Popup.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/WidgetUtils.h"

#include <cmath>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kShooting = "摄影中";
// 63 of 255 is about a quarter, so the terrace stays visible through the darkening.
constexpr uint8_t kMaskOpacity = 63;
constexpr float kStencilShare = 0.98f;          // the clear window is a little inside the frame
const Vec2 kFramePanelAt(11, 7);                 // the frame's touch area in "frame_1"
// Indexed by CaptureKind, like popups_, so the order here must match that enumeration.
const char* const kPopupFiles[3] = {"popup_camera_character.csb", "popup_camera_height.csb", "popup_camera_width.csb"};

// A window distance in terrace units, to a thousandth: 10 units read as 10, not 9.99999.
float terraceUnitsOf(float distance, float scale) { return std::round(distance / scale * 1000.0f) / 1000.0f; }

} // namespace

// --- creation -----------------------------------------------------------------------------------

engine::Scene* CameraScene::createScene() { return engine::Scene::createWith(create()); }

CameraScene* CameraScene::create() { return engine::initialized(new CameraScene()); }

CameraScene::~CameraScene() = default;

// Of the terrace's initialisation only the engine's step and the listener: no navigation, music
// change or shell balloon.
bool CameraScene::init() {
    if (!initLayer()) return false;
    setName("CameraScene");
    setupTouchListener();
    addSavedImageEvent();
    // The bar and the popups do not need the terrace's picture, so they can be made here, before
    // onEnter() builds it.
    createCameraButton();
    createPopup();
    return true;
}

void CameraScene::onEnter() {
    enterStage();
    if (built_) return;   // entered again after a fade: built already
    built_ = true;
    // The background comes first because bindBlubbyPanel() and createFrame() look it up. The frame
    // comes before the mask, whose opening is measured from it.
    createBackground();
    createFood(nullptr);
    createToys(nullptr);
    createBlubby(nullptr);   // with a target on every creature drawn
    // From here on a redraw, such as one for the whole-area picture, adds no further targets.
    addFocusOnDraw = false;
    createFrame();
    createBanner();

    // The mask: the window darkened, but for the frame's window. It moves with the frame, which
    // stays inside the window, so twice the window covers it wherever the frame is.
    Node* picture = background();
    if (!picture || !cameraFrame) return;
    const Size win = engine::SceneRunner::shared().getWinSize();
    // Dividing by backgroundScale turns window units into terrace units. With a window 960 wide
    // and a scale of 0.5 the window spans 1920 terrace units and the cover 3840, which leaves 1920
    // on either side of the frame's centre.
    const Size cover(win.width / backgroundScale * 2, win.height / backgroundScale * 2);
    maskLayout = engine::Layout::create();
    maskLayout->setContentSize(cover);
    maskLayout->setBackgroundColorType(engine::Layout::Background::solid);
    maskLayout->setBackgroundColor(Palette::kDim);
    maskLayout->setBackgroundColorOpacity(kMaskOpacity);
    const Size window = frameOne()->getContentSize() * kStencilShare;
    maskStencil = engine::ShapeNode::create();
    // The opening is centred in the cover: a cover 1000 wide and a window 196 wide give edges at
    // 402 and 598. With the centre anchor set below, the opening therefore sits at the node's own
    // position.
    maskStencil->drawSolidRect(Vec2((cover.width - window.width) * 0.5f, (cover.height - window.height) * 0.5f),
                               Vec2((cover.width + window.width) * 0.5f, (cover.height + window.height) * 0.5f),
                               engine::Color4B(0, 0, 0, 255));
    maskClip = engine::ClippingNode::create(maskStencil);
    maskClip->setContentSize(cover);
    // Inverted, the dark layer is drawn outside the stencil; otherwise the inside of the frame
    // would be darkened and the rest left bright.
    maskClip->setInverted(true);
    maskClip->setAlphaThreshold(10);
    maskClip->addChild(maskLayout);
    maskClip->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Stays hidden until tapBlubby() has put the frame on a creature.
    maskClip->setVisible(false);
    picture->addChild(maskClip, kMaskZ);
}

void CameraScene::createCameraButton() {
    const Size win = engine::SceneRunner::shared().getWinSize();
    Node* bar = getCsbNode("camera.csb", Vec2());
    if (!bar) return;
    // The bar is scaled against a width of 960. On a window 640 wide s is 2/3, so a bar 120 high
    // takes 80 units and is positioned 80 below the top.
    const float s = win.width / 960.0f;
    bar->setScale(s);
    bar->setName("camera.csb");
    bar->setPosition(0, win.height - s * bar->getContentSize().height);
    // The bar's file has a frame and a target of its own; the ones in use are loaded separately by
    // createFrame() and addFocus().
    for (const char* name : {"camera_frame", "taget"})
        if (Node* n = bar->getChildByName(name)) n->setVisible(false);
    addChild(bar, kCameraZ);

    Node* back = bar->getChildByName("Button_back");
    Node* screen = bar->getChildByName("Button_sukusho_002");
    Node* whole = bar->getChildByName("Button_sukusho_001");
    WidgetUtils::bind(back, [this](Node* n, TouchEventType t) { onTouchBackButton(n, t); });
    WidgetUtils::bind(screen, [this](Node* n, TouchEventType t) { onTouchScreenShotButton(n, t); });
    WidgetUtils::bind(whole, [this](Node* n, TouchEventType t) { onTouchAllAreaButton(n, t); });
    for (Node* n : {back, screen})
        if (n) hideOnCapture.push_back(n);
    if (!whole) return;
    // The hidden button must stay out of hideOnCapture: showObject() makes everything in that list
    // visible and would bring it back.
    if (expansionLevel() == 0) whole->setVisible(false);   // the whole terrace is one screen: nothing more to show
    else hideOnCapture.push_back(whole);
}

void CameraScene::createPopup() {
    engine::RefPtr<Popup> factory(Popup::create());
    for (int kind = 0; kind < 3; ++kind) {
        Node* layer = factory->createPopup(kPopupFiles[kind]);
        // The three layers share one tag, so they are told apart through popups_ and not by a tag
        // lookup.
        addChild(layer, kResultZ, kResultTag);
        popups_[kind] = layer;
        Node* panel = Popup::findBelow(layer, nullptr, "Panel");
        if (!panel) continue;
        WidgetUtils::bind(panel->getChildByName("button_close"), [this](Node* n, TouchEventType t) { onTouchClosePopup(n, t); });
        WidgetUtils::bind(panel->getChildByName("button_twitter"), [this](Node* n, TouchEventType t) { onTouchTweetButton(n, t); });
        WidgetUtils::bind(panel->getChildByName("button_facebook"), [this](Node* n, TouchEventType t) { onTouchFacebookButton(n, t); });
        if (kind == kFramedShot)
            WidgetUtils::bind(panel->getChildByName("button_save"), [this](Node* n, TouchEventType t) { tapSaveForChara(n, t); });
        else
            WidgetUtils::bind(panel->getChildByName("button_save"), [this](Node* n, TouchEventType t) { tapSave(n, t); });
        if (kind == kAllAreaShot) {
            // Each whole-area preview is laid out from the file's own sizes, never from the last one.
            if (Node* sample = panel->getChildByName("sample_img")) {
                sampleSize_ = sample->getContentSize();
                samplePosition_ = sample->getPosition();
            }
            if (Node* image = panel->getChildByName("Image_1")) image1Size_ = image->getContentSize();
        }
    }
}

void CameraScene::createFrame() {
    Node* picture = background();
    Node* frame = getCsbNode("camera_frame.csb", Vec2());
    if (!picture || !frame) return;
    frame->setName("camera_frame.csb");
    frame->setAnchorPoint(Vec2(0.5f, 0.5f));
    frame->setVisible(false);
    // As a child of the picture the frame moves with the terrace when it scrolls, and its position
    // is in terrace units, like those of the targets.
    picture->addChild(frame, kFrameZ);
    cameraFrame = frame;
    hideOnCapture.push_back(frame);

    Node* one = frameOne();
    if (!one) return;
    engine::Layout* panel = createPanel(one, "");
    panel->setPosition(kFramePanelAt);
    WidgetUtils::bind(panel, [this](Node* n, TouchEventType t) { tapFrame(n, t); });
    one->addChild(panel);
    Node* change = frame->getChildByName("Button_change");
    Node* cancel = frame->getChildByName("Button_cancel");
    WidgetUtils::bind(change, [this](Node* n, TouchEventType t) { dragFrame(n, t); });
    WidgetUtils::bind(cancel, [this](Node* n, TouchEventType t) { exitFrame(n, t); });
    const Vec2 p = one->getPosition();
    const Size size = one->getContentSize();
    // Keeps the button's distance from the frame's lower right corner, and the next line does the
    // same for the upper left. With frame_1 at (0, 0), 200 by 160, the corner is (100, -80), so a
    // button at (110, -90) has the offset (10, -10). dragFrame() adds this to the resized corner.
    if (change) changeButtonOffset = change->getPosition() - Vec2(p.x + size.width / 2, p.y - size.height / 2);
    if (cancel) cancelButtonOffset = cancel->getPosition() - Vec2(p.x - size.width / 2, p.y + size.height / 2);
}

void CameraScene::createBanner() {
    Node* banner = addBanner(this, kCameraBannerZ);
    if (!banner) return;
    hideOnCapture.push_back(banner);
    ExternalAdManager::getInstance()->showNendBanner();
}

// --- the drawing: the terrace's, with targets instead of tap areas -----------------------------

void CameraScene::bindToyPanel(Node* panel, int toyTag) { WidgetUtils::setTouchable(panel, false); }

// Does nothing, so a bowl gets no tap handler from here.
void CameraScene::bindFoodPanel(Node* bowl, int foodTag) {}

// The target goes where the creature is drawn: on its own spot of the toy, on the special
// pair's spot, or at the bowl for the mother.
void CameraScene::bindBlubbyPanel(Node* panel, int blubbyTag, int place, int slot) {
    // The creature's own panel stops taking touches; a tap is meant for the target placed over it.
    WidgetUtils::setTouchable(panel, false);
    Node* picture = background();
    // Only the first drawing on the screen's own picture gets targets (the whole-area picture has none).
    if (!addFocusOnDraw || !picture || !picture->isAncestorOf(panel)) return;
    const Size size = panel->getContentSize();
    // The panel may sit deep inside a toy or bowl with its own scale and offset, so its centre
    // goes through world space to reach the picture's coordinates.
    const Vec2 centre = picture->convertToNodeSpace(panel->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    addFocus(centre.x, centre.y, static_cast<EnumList::tBlubby>(blubbyTag));
}

void CameraScene::addFood(int foodTag, Node* parent) {
    Node* picture = background();
    // Without a parent the bowl goes on the screen's own picture and replaces the earlier one.
    // With a parent it is added there and the screen's bowl is left alone.
    if (!parent) {
        engine::OptionalLookup firstBowl;   // at entry there is none yet
        removeNodeByName("terraceFood", this);
    }
    Node* bowl = makeFoodBowl(foodTag);
    Node* holder = parent ? parent : picture;
    if (!bowl || !holder) return;
    for (const char* part : {"food_bar", "food_bar_back", "food_bar_frame", "number"})
        if (Node* n = bowl->findDescendant(part)) n->setVisible(false);
    // The bowl looks full while any food is left in user record 1, and empty at zero or below.
    const bool served = UserStatusDAO::getInstance()->intOf(UserStatusDAO::getInstance()->getDataById(1), "food_rest") > 0;
    if (Node* full = bowl->findDescendant("notEmpty")) full->setVisible(served);
    if (Node* empty = bowl->findDescendant("empty")) empty->setVisible(!served);
    if (Node* chara = bowl->findDescendant("chara_0")) chara->setVisible(false);
    holder->addChild(bowl, kFoodZ, kFoodTag);
}

void CameraScene::tapToy(Node* sender, TouchEventType type) {}

// --- targets ------------------------------------------------------------------------------------

void CameraScene::addFocus(float x, float y, EnumList::tBlubby tag) {
    Node* picture = background();
    Node* target = getCsbNode("taget.csb", Vec2(x, y));
    if (!picture || !target) return;
    // showFocus() and hiddenFocus() find the targets by this name, so it must match their search
    // text.
    target->setName("taget.csb");
    target->setAnchorPoint(Vec2(0.5f, 0.5f));
    engine::Layout* panel = createPanel(target, "");
    // The creature's tag travels on the panel: tapBlubby() reads it back from the sender to know
    // who is being photographed.
    panel->setTag(tag);
    WidgetUtils::bind(panel, [this](Node* n, TouchEventType t) { tapBlubby(n, t); });
    target->addChild(panel);
    picture->addChild(target, kTargetZ);
}

void CameraScene::showFocus() {
    engine::OptionalLookup none;   // a terrace without visitors has no target
    for (Node* n : findAll("//taget.csb")) n->setVisible(true);
}

void CameraScene::hiddenFocus() {
    engine::OptionalLookup none;
    for (Node* n : findAll("//taget.csb")) n->setVisible(false);
}

// Returns to choosing a creature. The mask is not touched here, so exitFrame() hides it itself.
void CameraScene::initFrame() {
    showFocus();
    if (cameraFrame) cameraFrame->setVisible(false);
}

// Earlier visibility is not remembered. The camera frame is in the list too, so a caller that
// wants it hidden has to hide it afterwards, for instance with initFrame().
void CameraScene::showObject() {
    for (Node* n : hideOnCapture) n->setVisible(true);
}

void CameraScene::hiddenObject() {
    for (Node* n : hideOnCapture) n->setVisible(false);
}

void CameraScene::tapBlubby(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type) || !isTap() || !sender || !cameraFrame) return;
    Node* target = sender->getParent();
    if (!target) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    focusedBlubbyTag = sender->getTag();
    cameraFrame->setVisible(true);
    hiddenFocus();
    // Target and frame are both children of the picture, so the target's position can be used for
    // the frame without conversion.
    placeFrame(keepFrameInWindow(target->getPosition()));
    if (maskClip) maskClip->setVisible(true);
}

// --- the frame ----------------------------------------------------------------------------------

Node* CameraScene::frameOne() const { return cameraFrame ? cameraFrame->getChildByName("frame_1") : nullptr; }

// Frame and mask share a parent and a centre anchor, so one position serves both. Moving the frame
// without this method would leave the mask's opening behind.
void CameraScene::placeFrame(const Vec2& p) {
    if (cameraFrame) cameraFrame->setPosition(p);
    if (maskClip) {
        maskClip->setAnchorPoint(Vec2(0.5f, 0.5f));
        maskClip->setPosition(p);
    }
}

// The frame stays inside the window: its left edge at most at the window's left, its top at the top.
Vec2 CameraScene::clampFramePosition(Vec2 p) const {
    Node* one = frameOne();
    Node* picture = background();
    if (!one || !picture || !scrollView) return p;
    const Size win = engine::SceneRunner::shared().getWinSize();
    // The window's left edge lies at -a in the picture. At scale 1 with a = -300, a window 960
    // wide shows 300 to 1260, so a frame 200 wide may have its centre between 400 and 1160.
    const float a = scrollView->getContentOffset().x + picture->getPositionX();
    // dragFrame() scales frame_1 and not the node around it, so the size in use is the content
    // size times that scale.
    const float w = one->getContentSize().width * one->getScaleX();
    const float h = one->getContentSize().height * one->getScaleY();
    if (p.x < w / 2 - a) p.x = w / 2 - a;
    else if (p.x > win.width / backgroundScale - (a + w / 2)) p.x = win.width / backgroundScale - (a + w / 2);
    // No scroll offset enters here: the vertical limits are counted from the picture's own zero.
    if (p.y < h / 2) p.y = h / 2;
    else if (p.y > win.height / backgroundScale - h / 2) p.y = win.height / backgroundScale - h / 2;
    return p;
}

// A creature at the window's edge would put half the frame and its × outside: the frame moves in
// by just the part that sticks out (the frame is wider than the creature, so it still holds it).
Vec2 CameraScene::keepFrameInWindow(Vec2 p) {
    Node* parent = cameraFrame ? cameraFrame->getParent() : nullptr;
    if (!parent) return p;
    // A trial placement, because the edges below are measured from where the parts really are. The
    // frame is left at p, so the caller must place it at the returned position, as tapBlubby()
    // does.
    placeFrame(p);
    float left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    // The two buttons can stick out beyond frame_1, so they are measured with it; otherwise the
    // frame could fit while its buttons lay outside the window.
    for (Node* part : {frameOne(), cameraFrame->getChildByName("Button_change"), cameraFrame->getChildByName("Button_cancel")}) {
        if (!part) continue;
        const Size size = part->getContentSize();
        const Vec2 a = part->convertToWorldSpace(Vec2()), b = part->convertToWorldSpace(Vec2(size.width, size.height));
        // The first part sets the bounds outright. Comparing it with the starting zeros would pull
        // the window's origin into the box and give wrong edges.
        left = any ? std::min(left, std::min(a.x, b.x)) : std::min(a.x, b.x);
        right = any ? std::max(right, std::max(a.x, b.x)) : std::max(a.x, b.x);
        bottom = any ? std::min(bottom, std::min(a.y, b.y)) : std::min(a.y, b.y);
        top = any ? std::max(top, std::max(a.y, b.y)) : std::max(a.y, b.y);
        any = true;
    }
    if (!any) return p;
    const Size win = engine::SceneRunner::shared().getWinSize();
    Vec2 shift;   // in window units
    // If the box sticks out on both sides, the left edge wins, and below it the bottom edge.
    if (left < 0) shift.x = -left;
    else if (right > win.width) shift.x = win.width - right;
    if (bottom < 0) shift.y = -bottom;
    else if (top > win.height) shift.y = win.height - top;
    // window units to the terrace's own
    const Vec2 origin = parent->convertToWorldSpace(Vec2()), unit = parent->convertToWorldSpace(Vec2(1, 1)) - origin;
    // unit is the size of one terrace unit in the window, found by converting (0, 0) and (1, 1). A
    // picture scaled to nothing would make the division below impossible.
    if (unit.x == 0 || unit.y == 0) return p;
    // A left edge at -30 gives a shift of 30; with unit.x at 0.5 the frame moves 60 terrace units
    // to the right.
    return Vec2(p.x + shift.x / unit.x, p.y + shift.y / unit.y);
}

void CameraScene::tapFrame(Node* sender, TouchEventType type) {
    if (!cameraFrame) return;
    const Vec2 at = lastTouchLocation;
    switch (type) {
    case TouchEventType::began:
        dragStartX = at.x;
        dragStartY = at.y;
        frameStartX = cameraFrame->getPositionX();
        frameStartY = cameraFrame->getPositionY();
        // A press released without any move must read as a tap, so the distances of the last drag
        // are cleared.
        dragDeltaX = dragDeltaY = 0;
        frameDragged = false;
        // Otherwise the terrace could scroll under the finger while the frame is being dragged.
        if (scrollView) scrollView->setTouchEnabled(false);
        break;
    case TouchEventType::moved:
        frameDragged = true;
        // The distance is start minus current, hence subtracted from the start position. A finger
        // going from 400 to 340 at scale 0.5 gives 120, so a frame that began at 900 is asked to
        // go to 780.
        dragDeltaX = terraceUnitsOf(dragStartX - at.x, backgroundScale);
        dragDeltaY = terraceUnitsOf(dragStartY - at.y, backgroundScale);
        placeFrame(clampFramePosition(Vec2(frameStartX - dragDeltaX, frameStartY - dragDeltaY)));
        break;
    case TouchEventType::ended:
        // Scrolling comes back only on an expanded terrace; at level 0 the whole terrace fits on
        // one screen.
        if (scrollView) scrollView->setTouchEnabled(expansionLevel() > 0);
        // What counts is the distance at the end, in terrace units, not the path taken: a drag
        // that comes back to within the slop of its start still takes the shot.
        if (std::fabs(dragDeltaX) < kTapSlop && std::fabs(dragDeltaY) < kTapSlop) {
            CommonNativeBridge::showIndicator(kShooting);
            captureFrame();
            placeFrame(clampFramePosition(cameraFrame->getPosition()));
            if (maskClip) maskClip->setVisible(false);
        }
        break;
    case TouchEventType::cancelled:
        // let go outside the frame (it was clamped at the window's edge): a drag that ends without a shot
        if (scrollView) scrollView->setTouchEnabled(expansionLevel() > 0);
        break;
    }
}

void CameraScene::dragFrame(Node* sender, TouchEventType type) {
    Node* one = frameOne();
    if (!one || !cameraFrame) return;
    const float x = lastTouchLocation.x / backgroundScale;
    const float width = one->getContentSize().width;
    switch (type) {
    case TouchEventType::began:
        frameStartScale = one->getScale();
        // Stored so that resizeStartX - resizeBase is the frame's unscaled width, which the
        // formula in the moved case relies on.
        resizeBase = x - width;
        resizeStartX = x;
        if (scrollView) scrollView->setTouchEnabled(false);
        break;
    case TouchEventType::moved: {
        const float winWidth = engine::SceneRunner::shared().getWinSize().width;
        // The widest scale is the one at which the frame's content width fills the window, with
        // the window converted to terrace units.
        const float largest = winWidth / backgroundScale / cameraFrame->getContentSize().width;
        // The width grows by twice the finger's travel because the frame widens on both sides.
        // With a width of 200, a start scale of 1 and a finger going from 500 to 550, this is
        // (1100 - 500 - 300) / 200 = 1.5: the frame is 300 wide and its right edge has moved 50,
        // as the finger did.
        float scale = (2 * x - resizeStartX - resizeBase) / ((resizeStartX - resizeBase) / frameStartScale);
        // The lower limit is applied last, so the frame is never smaller than in its file, even if
        // the upper limit falls below 1.
        scale = std::max(1.0f, std::min(scale, largest));
        one->setScale(scale);
        // The mask grows about its centre by the same factor, so its opening keeps matching the
        // frame. Since the scale is at least 1, the cover does not shrink below its built size.
        if (maskClip) maskClip->setScale(scale);
        const Vec2 p = one->getPosition();
        const Size size = one->getContentSize() * scale;
        // The buttons are siblings of frame_1 and do not scale with it. They keep their size and
        // are moved to the new corners with the offsets taken in createFrame().
        if (Node* change = cameraFrame->getChildByName("Button_change"))
            change->setPosition(Vec2(p.x + size.width / 2, p.y - size.height / 2) + changeButtonOffset);
        if (Node* cancel = cameraFrame->getChildByName("Button_cancel"))
            cancel->setPosition(Vec2(p.x - size.width / 2, p.y + size.height / 2) + cancelButtonOffset);
        break;
    }
    case TouchEventType::ended:
    case TouchEventType::cancelled:
        if (scrollView) scrollView->setTouchEnabled(expansionLevel() > 0);
        break;
    }
}

void CameraScene::exitFrame(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    initFrame();
    if (maskClip) maskClip->setVisible(false);
    if (scrollView) scrollView->setTouchEnabled(expansionLevel() > 0);
}

// --- the screen's own touches -------------------------------------------------------------------

bool CameraScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    TerraceScene::onTouchBegan(touch, event);   // the finger's tracking; the camera claims every touch
    return true;
}

void CameraScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    TerraceScene::onTouchMoved(touch, event);
    // The frame is put back at its own position, which brings the mask onto it again after the
    // terrace has handled the move.
    if (maskClip && cameraFrame) placeFrame(cameraFrame->getPosition());
}

// With the album tutorial's message up, any release finishes the first photo's step.
void CameraScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The release is handled as one last move. TerraceScene::onTouchEnded() is not called, so what
    // the terrace does on release does not happen from here.
    onTouchMoved(touch, event);
    Node* message = optionalChild(kAlbumHintTag);
    if (!message || !message->isVisible()) return;
    // Unsaved, the message stays: the next release tries again.
    if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialFirstPhoto) != 0) {
        SaveUnit::tellNotSaved();
        return;
    }
    // Set after the flag has been saved, so the step in memory does not run ahead of the stored
    // tutorial state.
    DataManager::getInstance()->albumTutorialStep = 1;
    setCurrentOffset();
    leaveFor(EnumList::kSceneTerrace);
}

// --- the bar and the popups ---------------------------------------------------------------------

void CameraScene::onTouchBackButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    setCurrentOffset();
    leaveFor(EnumList::kSceneTerrace);
}

void CameraScene::setButton(Node* button, bool on) {
    // The cast gives null both for a missing button and for a node that is no widget, so callers
    // may pass the result of a child lookup unchecked.
    if (auto* widget = dynamic_cast<engine::Widget*>(button)) {
        widget->setEnabled(on);
        widget->setBright(on);
    }
}

void CameraScene::setTouchEnabled4HeaderButton(const bool& on) {
    Node* bar = findDescendant("camera.csb");
    if (!bar) return;
    for (const char* name : {"Button_back", "Button_sukusho_002", "Button_sukusho_001"})
        WidgetUtils::setTouchable(bar->getChildByName(name), on);
}

void CameraScene::displayPopup() {
    if (scrollView) scrollView->setTouchEnabled(false);
}

// Gives back the header buttons as well as scrolling, although displayPopup() stops only the
// scrolling. Scrolling returns under the same condition as after a frame drag.
void CameraScene::closePopup() {
    setTouchEnabled4HeaderButton(true);
    if (scrollView) scrollView->setTouchEnabled(expansionLevel() > 0);
}

void CameraScene::onTouchClosePopup(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type) || !sender) return;
    // The three close buttons share this handler, so the popup being closed is found by asking
    // which layer contains the sender.
    for (int kind = 0; kind < 3; ++kind)
        if (popups_[kind] && popups_[kind]->isAncestorOf(sender)) Popup::playClosingFrames(sender, kPopupFiles[kind]);
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    closePopup();
}

Node* CameraScene::resultPopup(CaptureKind kind) const { return popups_[kind]; }

void CameraScene::showResultLater(CaptureKind kind) {
    // The layer is looked up when the timer fires, not when it is set. The timer's name carries
    // the kind, as in "showResult0", so results of different kinds have separate names.
    scheduleOnce([this, kind](float) {
        Node* layer = popups_[kind];
        Node* popup = Popup::popupNodeOf(layer);
        if (!layer || !popup) return;
        layer->setVisible(true);
        playCsbAnimation(kPopupFiles[kind], popup, 0, 20, false, nullptr);
        displayPopup();
    }, 0.1f, std::string("showResult") + std::to_string(kind));
}

// Switches the save buttons of all the popups together, whichever is open, so the caller need not
// know which kind of shot is showing.
void CameraScene::setSaveButtonsEnabled(bool on) {
    for (Node* layer : popups_)
        if (Node* panel = Popup::findBelow(layer, nullptr, "Panel")) setButton(panel->getChildByName("button_save"), on);
}
