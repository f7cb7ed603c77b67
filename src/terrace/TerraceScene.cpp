// The terrace's lifecycle, layout and touch model.

#include "terrace/TerraceScene.h"

#include "app/ExternalAdManager.h"
#include "app/SoundManager.h"
#include "data/MasterDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/core/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "simulation/DataManager.h"
#include "simulation/UserShellDAO.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/WidgetUtils.h"

#include <cmath>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Builds the main game screen in two stages, tracks the finger on it and locks it while a popup is
// open. init() sets up the touch listener and the navigation file; onEnter() then builds the
// scroll view and puts food, toys and creatures on it, so the header already exists when the shell
// counts are written. The scroll offset, the selected creature, the feeding request and the album
// tutorial step are shared with other screens through DataManager, while shell counts and the
// expansion level come from the player's stored status. The finger's travel is recorded by the
// listener and judged by isTap(). displayPopup() and closePopup() work as a pair around each
// popup.
constexpr float kLeftEdgeShown = 960.0f;       // every level first shows the picture from here on

// The part [b, c) of the picture shown at an expansion level, and whether it scrolls.
struct LevelView {
    // Both are x positions in the picture's own units, and c - b becomes the scrollable width:
    // level 0 gives 1920 - 960 = 960, level 3 gives 2880 - 480 = 2400.
    float b, c;
    bool scrolls;
};

LevelView levelView(int level) {
    switch (level) {
    case 0: return {960, 1920, false};
    case 1: return {960, 2400, true};
    case 2: return {480, 2400, true};
    case 3: return {480, 2880, true};
    case 4: return {0, 2880, true};
    // A level outside 0..4 shows the same range as level 4, but with scrolling off.
    default: return {0, 2880, false};
    }
}

// The player's status is the row with id 1. Each call fetches it again, so a caller needing
// several values should keep the returned row, as showShellCounts() does.
Row statusRow() {
    return UserStatusDAO::getInstance()->getDataById(1);
}


} // namespace

// --- creation ---------------------------------------------------------------------------------

engine::Scene* TerraceScene::createScene() { return engine::Scene::createWith(create()); }

TerraceScene* TerraceScene::create() { return engine::initialized(new TerraceScene()); }

// The later tutorial is tested first because a player who finished it has a finished first photo
// behind it too: step 2 means the album was visited, 1 that only the photo is done, 0 neither.
// Only step 1 makes showAlbumHintWhenDue() act.
TerraceScene::TerraceScene() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    DataManager* manager = DataManager::getInstance();
    if (status->isFinishTutorial(EnumList::kTutorialToAlbum)) manager->albumTutorialStep = 2;
    else if (status->isFinishTutorial(EnumList::kTutorialFirstPhoto)) manager->albumTutorialStep = 1;
    else manager->albumTutorialStep = 0;
    lastShowMovieTime = UserStatusDAO::getInstance()->intValue("last_show_movie_time");
}

// The screen is itself the video plug-in's delegate, so it must be withdrawn here; otherwise a
// late video result could be delivered to a destroyed object.
TerraceScene::~TerraceScene() { ApppPlayVideoAdSDKPlugin::unregisterDelegate(this); }

// A failed layer initialisation stops everything before any listener or child is made. The
// navigation comes before the shell balloon's handler because the balloon sits in the header that
// it loads.
bool TerraceScene::init() {
    if (!initLayer()) return false;
    setName("TerraceScene");   // the screen's name, as the scene switcher reports it
    clearPlayingFlag();
    setupTouchListener();
    startMusic();
    createNavigation();
    createShellNotificationBtn();
    return true;
}

// The order matters. Food, toys and creatures are given no parent and so go onto the background
// sprite, which must exist by then. The popups come before the album hint and the feeding step,
// which both open one, and clearSelection() follows the hint because it checks whether the hint is
// there.
void TerraceScene::onEnter() {
    enterStage();
    createBackground();
    createPopup();
    createFood(nullptr);
    createToys(nullptr);
    createBlubby(nullptr);
    showShellCounts();
    updateDailyCounts();
    createBanner();
    createTouchBlocker();
    showShellBalloon();
    showAlbumHintWhenDue();
    clearSelection();
    feedWhenAsked();
    showAds();
    showReviewButton();
    createVideoButton();
}

// --- the steps of initialisation and entry ----------------------------------------------------

bool TerraceScene::initLayer() { return BaseScene::init(); }

void TerraceScene::clearPlayingFlag() { DataManager::getInstance()->isPlayingWithBlubby = false; }

void TerraceScene::startMusic() { SoundManager::getInstance()->playBGM(); }

void TerraceScene::enterStage() { BaseScene::onEnter(); }

void TerraceScene::showShellCounts() {
    const Row status = statusRow();
    UserStatusDAO* statusDao = UserStatusDAO::getInstance();
    setNomalShellNum(statusDao->intOf(status, "normal_shell"));
    setGoldShellNum(statusDao->intOf(status, "gold_shell"));
}

void TerraceScene::updateDailyCounts() {
    (void)UserStatusDAO::getInstance()->updateMeetNumPerDay();   // on failure nothing changed; the next entry tries again
}

// Sits one z step above the popups (1007 over 1006), so once made visible it covers them as well.
// It starts hidden and has no effect until then.
void TerraceScene::createTouchBlocker() {
    const Size win = engine::SceneRunner::shared().getWinSize();
    touchBlocker = engine::Layout::create();
    touchBlocker->setContentSize(win);
    touchBlocker->setTouchEnabled(true);
    touchBlocker->setSwallowTouches(true);
    touchBlocker->setVisible(false);
    addChild(touchBlocker, kTouchBlockerZ);
}

// Starts from the hidden state and turns the balloon on only if at least one gift row is stored,
// so an entry after all gifts were taken leaves it off.
void TerraceScene::showShellBalloon() {
    setShellNotification(false);
    if (UserShellDAO::getInstance()->countAllData() > 0) setShellNotification(true);
}

void TerraceScene::showAlbumHintWhenDue() {
    if (DataManager::getInstance()->albumTutorialStep == 1) showAlbumHint();
}

// The hint's card is the photographed creature's, and its album button opens that creature's
// album: it stays the selected one while the hint shows.
void TerraceScene::clearSelection() {
    if (!optionalChild(kAlbumHintTag)) DataManager::getInstance()->selectedBlubbyId = -1;
}

// A negative selectedFoodId is a one-time request. It is set back to 0 before the popup opens, so
// the next entry does not open the food choice again.
void TerraceScene::feedWhenAsked() {
    DataManager* manager = DataManager::getInstance();
    if (manager->selectedFoodId < 0) {
        // The shop sent the player here to feed: straight to the food choice.
        manager->selectedFoodId = 0;
        // There is no real button behind this call, so the sender is null and the type is ended,
        // the one on which a tap counts.
        tapOkButtonOnFeedPopup1(nullptr, TouchEventType::ended);
    }
}

void TerraceScene::showAds() {
    ExternalAdManager::getInstance()->showNendBanner();
    ExternalAdManager::getInstance()->showInerstitial();
}

// The button shows only while both conditions hold: the master data asks for ads and the review
// present has not been received. Without a header nothing happens.
void TerraceScene::showReviewButton() {
    Node* head = header();
    if (Node* review = head ? head->findDescendant("review_button") : nullptr)
        review->setVisible(MasterDAO::getInstance()->isNeedDiplayAd() &&
                           UserShellDAO::getInstance()->isGotReviewPresentShell() == 0);
}

// The tap area is laid inside the header's video node and carries the handler. The look is chosen
// separately: the offer while the present is still to be had, otherwise the countdown, which
// updataMovieTime() starts.
void TerraceScene::createVideoButton() {
    Node* head = header();
    if (Node* video = head ? head->findDescendant("ProjectNode_1") : nullptr) {
        engine::Layout* button = createPanel(video, "button");
        video->addChild(button);
        WidgetUtils::bind(button, [this](Node* sender, TouchEventType type) { tappedMovieButton(sender, type); });
    }
    if (UserShellDAO::getInstance()->isGotShowMoviePresentShell() == 0) {
        showMovieButton();
    } else {
        hideMovieButton();
        updataMovieTime();
    }
}

// --- layout -----------------------------------------------------------------------------------

void TerraceScene::createBackground() {
    const int level = expansionLevel();
    const LevelView view = levelView(level);
    const Size win = engine::SceneRunner::shared().getWinSize();

    scrollView = ScrollViewMyExtension::create(win, nullptr);
    scrollView->setAnchorPoint(Vec2(0, 0));
    scrollView->setMinScale(1.0f);
    scrollView->setMaxScale(1.0f);
    scrollView->setName("sceneBackground");
    scrollView->setTag(kScrollViewTag);

    // If the picture cannot be loaded an empty sprite takes its place, so the nodes drawn on the
    // background still have a parent; the scale below then falls back to 1 when the height is 0.
    engine::Sprite* picture = engine::Sprite::create("img/background.jpg");
    if (!picture) picture = engine::Sprite::create();
    const Size pictureSize = picture->getContentSize();
    contentWidth = static_cast<int>(view.c - view.b);
    contentHeight = static_cast<int>(pictureSize.height);
    scrollView->setContentSize(Size(static_cast<float>(contentWidth), static_cast<float>(contentHeight)));

    picture->setAnchorPoint(Vec2(0, 0));
    // Shifting the picture left by b puts the first visible column at content x 0. At level 2,
    // picture x 480 lands on 0 and the part left of it lies outside the content.
    picture->setPositionX(-view.b);
    picture->setTag(kBackgroundTag);
    picture->setName("terrace");

    backgroundScale = pictureSize.height > 0 ? win.height / pictureSize.height : 1.0f;
    scrollView->setScale(backgroundScale);
    // The view size is given in the view's own units, before scaling. With a window 960 high and a
    // picture 1280 high the scale is 0.75, so the view is 960 / 0.75 = 1280 high and fills the
    // window exactly once scaled.
    scrollView->setViewSize(Size(win.width / backgroundScale, win.height / backgroundScale));

    addChild(scrollView, 1, kScrollViewTag);
    scrollView->addChild(picture, 0, kBackgroundTag);
    scrollView->setBounceable(false);

    backgroundWidth = static_cast<int>(pictureSize.width);
    backgroundHeight = static_cast<int>(pictureSize.height);

    const DataManager::Point stored = DataManager::getInstance()->terraceOffset;
    // An x of 0 means that no offset has been stored yet, which is why setCurrentOffset() never
    // stores 0.
    if (stored.x != 0) {
        scrollView->setContentOffset(Vec2(stored.x, stored.y), false);
    } else {
        // Brings picture x 960 to the left edge. At level 2 the offset is 480 - 960 = -480, and
        // content x 480 is picture x 480 + 480 = 960; at level 4 it is -960.
        scrollView->setContentOffset(Vec2(view.b - kLeftEdgeShown, 0), false);
        setCurrentOffset();
    }
    if (!view.scrolls) scrollView->setTouchEnabled(false);
}

// Scales the file to the window's width, so its height may run past the window or fall short of
// it. If the file cannot be loaded navigation_ stays null, and the lookups through navigation()
// and header() return null too.
void TerraceScene::createNavigation() {
    const Size win = engine::SceneRunner::shared().getWinSize();
    Node* nav = getCsbNode("main.csb", Vec2());
    if (!nav) return;
    const Size size = nav->getContentSize();
    const float scale = size.width > 0 ? win.width / size.width : 1.0f;
    nav->setScale(scale);
    nav->setPosition((win.width - scale * size.width) * 0.5f, 0);
    addChild(nav, kNavigationZ, kNavigationTag);
    navigation_ = nav;

    // The header always touches the window's top edge, whatever the screen's shape.
    if (Node* head = nav->getChildByName("header")) {
        head->setAnchorPoint(Vec2(0.5f, 1.0f));
        // This reduces to win.height / scale, the window's top edge in the file's units. For a
        // file of 960 by 1440 in a window of 480 by 800 the scale is 0.5 and y is 1440 - (720 -
        // 800) / 0.5 = 1600, which is 800 on screen.
        head->setPosition(size.width * 0.5f, size.height - (size.height * scale - win.height) / scale);
        WidgetUtils::bind(head->findDescendant("button_setting"),
                          [this](Node* s, TouchEventType t) { onTouchSettingButton(s, t); });
        WidgetUtils::bind(head->findDescendant("review_button"),
                          [this](Node* s, TouchEventType t) { onTouchReviewButton(s, t); });
    }
    if (Node* bar = nav->getChildByName("navigation")) {
        // The handlers are virtual and called through this, so a screen derived from the terrace
        // gets its own override without binding the buttons again.
        WidgetUtils::bind(bar->findDescendant("button_camera"), [this](Node* s, TouchEventType t) { onTouchCameraButton(s, t); });
        WidgetUtils::bind(bar->findDescendant("button_album"), [this](Node* s, TouchEventType t) { onTouchBlubbyListButton(s, t); });
        WidgetUtils::bind(bar->findDescendant("button_shop"), [this](Node* s, TouchEventType t) { onTouchShopButton(s, t); });
        WidgetUtils::bind(bar->findDescendant("button_toys"), [this](Node* s, TouchEventType t) { onTouchToysButton(s, t); });
    }
}

void TerraceScene::createBanner() { addBanner(this, kBannerZ); }

// --- locking under popups ---------------------------------------------------------------------

void TerraceScene::setCurrentOffset() {
    if (!scrollView) return;
    const Vec2 offset = scrollView->getContentOffset();
    DataManager::Point& stored = DataManager::getInstance()->terraceOffset;
    // x 0 would read as "no offset stored" on the next visit.
    stored.x = offset.x == 0 ? 1.0f : offset.x;
    stored.y = offset.y;
}

// Switches only the buttons; the scroll view is handled by displayPopup() and closePopup(). A
// missing parent is passed on as a null node.
void TerraceScene::lockTerraceButtons(bool touchable) {
    Node* nav = navigation();
    if (!nav) return;
    for (const char* path : {"navigation/button_camera", "navigation/button_album", "navigation/button_shop",
                             "navigation/button_toys", "header/button_setting", "header/button_balloon"}) {
        const std::string p(path);
        // The part before the slash is a direct child of the navigation file, the rest may lie at
        // any depth below it: "header/button_setting" splits at 6 into "header" and
        // "button_setting".
        Node* parent = nav->getChildByName(p.substr(0, p.find('/')));
        WidgetUtils::setTouchable(parent ? parent->findDescendant(p.substr(p.find('/') + 1)) : nullptr, touchable);
    }
}

void TerraceScene::displayPopup() {
    if (scrollView) scrollView->setTouchEnabled(false);
    lockTerraceButtons(false);
}

// Also drops the selected creature, so a handler that still needs its id must read it before
// closing.
void TerraceScene::closePopup() {
    if (scrollView) scrollView->setTouchEnabled(expansionLevel() > 0);
    lockTerraceButtons(true);
    DataManager::getInstance()->selectedBlubbyId = -1;
}

void TerraceScene::popupClosed(Node* popupLayer) { closePopup(); }

// The panel is returned without a parent. Its corner is at (0, 0), so it covers the node exactly
// when added as that node's child; with a null node it keeps its default size.
engine::Layout* TerraceScene::createPanel(Node* node, const std::string& name) {
    engine::Layout* panel = engine::Layout::create();
    if (node) panel->setContentSize(node->getContentSize());
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(0, 0);
    panel->setTouchEnabled(true);
    if (!name.empty()) panel->setName(name);
    return panel;
}

// --- touches ----------------------------------------------------------------------------------

bool TerraceScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touchDeltaX = touchDeltaY = 0;
    lastTouchLocation = touch->getLocation();
    lastTouchStartLocation = touch->getStartLocation();
    return !(touchBlocker && touchBlocker->isVisible());
}

void TerraceScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    lastTouchLocation = touch->getLocation();
    lastTouchStartLocation = touch->getStartLocation();
    touchDeltaX = lastTouchStartLocation.x - lastTouchLocation.x;
    touchDeltaY = lastTouchStartLocation.y - lastTouchLocation.y;
}

// Runs the move step once more so that the final position counts, which also calls a derived
// screen's override of it. Lifting the finger dismisses a visible album hint, whether it tapped or
// dragged.
void TerraceScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    onTouchMoved(touch, event);
    Node* hint = optionalChild(kAlbumHintTag);
    if (hint && hint->isVisible()) dismissAlbumHint();
}

void TerraceScene::setupTouchListener(int priority) {
    engine::EventDispatcher& events = engine::SceneRunner::shared().events();
    // The earlier listener must go first, or each finger would be reported twice after a second
    // call with another priority.
    if (touchListener_) events.removeListener(touchListener_);
    touchListener_ = engine::TouchListener::create();
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCanceled(t, e); };
    events.addListenerWithFixedPriority(touchListener_, priority, this);
}

// The distances keep their last values and an album hint stays up.
void TerraceScene::onTouchCanceled(engine::Touch* touch, engine::Event* event) {}

// Compares only the start with the latest position, so a finger that wandered off and came back
// still counts as a tap. From (100, 200) to (107, 195) the deltas are -7 and 5, a tap; exactly 10
// on either axis is a drag.
bool TerraceScene::isTap() const {
    return std::fabs(touchDeltaX) < kTapSlop && std::fabs(touchDeltaY) < kTapSlop;
}

// --- lookups ----------------------------------------------------------------------------------

TerraceScene* TerraceScene::getRunningTerrace() {
    engine::Scene* scene = engine::SceneRunner::shared().getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* terrace = dynamic_cast<TerraceScene*>(child)) return terrace;
    return nullptr;
}

int TerraceScene::expansionLevel() {
    return UserStatusDAO::getInstance()->intValue("expansion_level");
}

// Found by the name createBackground() gives the picture, so the two must change together. Null
// until the scroll view is built.
Node* TerraceScene::background() const {
    return scrollView ? scrollView->findDescendant("terrace") : nullptr;
}

// Kept, not looked up by its tag: a screen built on the terrace may tag children of its own 3
// (the camera's result popups), and the terrace's header and buttons are never those.
Node* TerraceScene::navigation() const {
    // The kept reference holds the node alive even after it is removed from the screen, so the
    // parent is checked to avoid handing out a detached header.
    return navigation_ && navigation_->getParent() == this ? navigation_.get() : nullptr;
}

Node* TerraceScene::header() const {
    Node* nav = navigation();
    return nav ? nav->getChildByName("header") : nullptr;
}

Node* TerraceScene::popupByTag(int tag) const {
    return getChildByTag(tag);
}

// Null is an ordinary answer here: clearSelection() and onTouchEnded() use it to tell whether the
// hint is up.
Node* TerraceScene::optionalChild(int tag) const {
    engine::OptionalLookup optional;
    return getChildByTag(tag);
}

void TerraceScene::prepareAdSuccess() {}
void TerraceScene::prepareAdFailure(const char* message) {}
