// The shop's lifecycle, header, popups, touch model and ways out.

#include "shop/ShopScene.h"

#include "app/BaseScene.h"
#include "app/ExternalAdManager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/FoodDAO.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"
#include "shop/ListScreen.h"
#include "simulation/DataManager.h"
#include "terrace/Palette.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

#include <cmath>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kShopListenerPriority = -1;   // after the widgets' own listeners are sorted in
constexpr int kHeaderZ = 3;
constexpr int kListZ = 2;
constexpr int kBannerZ = 4;
constexpr float kLaterPopupDelay = 0.1f;    // the next popup opens after the tap's own effect

// The scene file and the frame range of each popupType.
struct PopupKind {
    int tag;
    const char* file;
};
// Indexed directly by popupType, so the rows must stand in the enum's order: type 2, kToyPopup,
// reads the third row and gets tag 5 with "popup_item.csb". All four files share the same frames,
// 0 to 20 for opening and 30 to 45 for closing. A new type needs a row here and a higher upper
// bound in displayPopup and closePopup.
constexpr PopupKind kPopupKinds[] = {
    {ShopScene::kBuyFoodTag, "popup_food_003.csb"},
    {ShopScene::kBuyShellTag, "popup_shop_exchange.csb"},
    {ShopScene::kBuyToyTag, "popup_item.csb"},
    {ShopScene::kDescriptionToyTag, "popup_item_description.csb"},
};

// Looks the label up afresh on each call and returns null while the header is missing, which the
// callers test before they colour it.
Node* balanceLabel(Node* top, const char* name) {
    Node* header = top ? top->getChildByName("shop_heder") : nullptr;
    return header ? header->getChildByName(name) : nullptr;
}

} // namespace

// --- creation ---------------------------------------------------------------------------------

engine::Scene* ShopScene::createScene() { return engine::Scene::createWith(create()); }

ShopScene* ShopScene::create() { return engine::initialized(new ShopScene()); }

ShopScene::ShopScene() {
    toyCount = ToyDAO::getInstance()->countAllData();
    foodCount = FoodDAO::getInstance()->countAllData() - 1;   // the first food is never on sale
}

ShopScene::~ShopScene() = default;

// Only the listener is set up here; the widgets and popups wait for onEnter. A failed layer step
// returns before any listener exists.
bool ShopScene::init() {
    if (!initLayer()) return false;
    setName("ShopScene");
    touchListener_ = engine::TouchListener::create();
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCanceled(t, e); };
    // The callbacks hold a bare this, so the listener must not outlive the layer; passing the
    // layer as its owner ties the two together.
    engine::SceneRunner::shared().events().addListenerWithFixedPriority(touchListener_, kShopListenerPriority, this);
    return true;
}

bool ShopScene::initLayer() { return Layer::init(); }

void ShopScene::onEnter() {
    Layer::onEnter();
    // 1. The scene file, fitted to the window's width and hung from its top edge.
    Node* scene = BaseScene::addSceneBackground(this, "shop.csb");
    // Without the scene file there is nothing to hang the rest on, so no list, popups or ads are
    // set up.
    if (!scene) return;
    // 2. The list keeps its top edge and loses what of the scene lies below the window.
    engine::ScrollList* list = scrollView();
    Node* head = top();
    if (list) {
        // The top edge in the parent's coordinates, whatever the anchor: at y 100 with height 600,
        // an anchor of 0 gives 700, 0.5 gives 400 and 1 gives 100. It is taken before fitList
        // changes the list.
        const float topEdge = list->getPositionY() + list->getContentSize().height * (1.0f - list->getAnchorPoint().y);
        ListScreen::fitList(scene, list, topEdge, kListZ);
    }
    if (head) head->setLocalZOrder(kHeaderZ);

    // 3. Balances, the list and the banner backing.
    updateShellNum();
    addObject();
    createBanner();

    // 4. The header straight under the scene node, over a panel that keeps its touches from the list.
    ListScreen::keepHeaderOverList(scene, head, kHeaderZ);

    // 5 to 7. The item tab, the back button, the popups.
    settingScrollView();
    if (head) {
        WidgetUtils::bind(head->getChildByName("tab_toy"), [this](Node* s, TouchEventType t) { tapTabItem(s, t); });
        WidgetUtils::bind(head->getChildByName("tab_branch"), [this](Node* s, TouchEventType t) { tapTabExpansion(s, t); });
        changeTabImage(head->getChildByName("tab_toy"));
    }
    // Agrees with the tab image just selected: the screen always enters on the item tab.
    tabMode = 0;
    addBackButton();
    // The popups are added to the layer itself at z 5, so they cover the banner at z 4 as well as
    // the scene node at z 1.
    createPopup();

    // 8. Ads.
    ListScreen::showAds(head ? head->getChildByName("shop_heder") : nullptr);
}

void ShopScene::createBanner() { BaseScene::addBanner(this, kBannerZ); }

void ShopScene::addBackButton() {
    Node* header = top() ? top()->getChildByName("shop_heder") : nullptr;
    WidgetUtils::bind(header ? header->getChildByName("Button_1") : nullptr,
                      [this](Node* s, TouchEventType t) { onTouchBackButton(s, t); });
}

// --- header balances --------------------------------------------------------------------------

void ShopScene::setNomalShellNum(int num) {
    Node* label = balanceLabel(top(), "number_001");
    WidgetUtils::setText(label, std::to_string(num));
    // Painting the normal colour on every call also clears the warning colour that an earlier
    // showPreview may have left.
    if (label) label->setColor(Palette::kText);
}

void ShopScene::setGoldShellNum(int num) {
    Node* label = balanceLabel(top(), "number_002");
    WidgetUtils::setText(label, std::to_string(num));
    if (label) label->setColor(Palette::kText);
}

// Reads the stored row rather than the labels, so calling it after a purchase shows the new
// balances and calling it after a cancelled one takes the preview back.
void ShopScene::updateShellNum() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const Row row = status->getDataById(1);
    setNomalShellNum(status->intOf(row, "normal_shell"));
    setGoldShellNum(status->intOf(row, "gold_shell"));
}

// Changes only the label and writes nothing; updateShellNum undoes it. Any priceKind other than 0
// counts as gold. With 30 shells and a price of 50 the label shows -20 in the warning colour,
// while a price of 30 shows 0 in the normal one.
void ShopScene::showPreview(int priceKind, int price) {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const bool gold = priceKind != 0;
    const int left = status->intOf(status->getDataById(1), gold ? "gold_shell" : "normal_shell") - price;
    if (gold) setGoldShellNum(left);
    else setNomalShellNum(left);
    // Must follow the setter above, which repaints the label in the normal colour and would wipe
    // the warning.
    if (left < 0)
        if (Node* label = balanceLabel(top(), gold ? "number_002" : "number_001")) label->setColor(Palette::kTextWarn);
}

// --- popups -----------------------------------------------------------------------------------

void ShopScene::createPopup() {
    Popup* factory = Popup::create();
    if (!factory) return;
    addChild(factory->createPopupForShopBuyFood(), kPopupZ, kBuyFoodTag);
    addChild(factory->createPopupForShopBuyShell(), kPopupZ, kBuyShellTag);
    addChild(factory->createPopupForShopBuyToy(), kPopupZ, kBuyToyTag);
    addChild(factory->createPopupForShopDescriptionToy(), kPopupZ, kDescriptionToyTag);
    addChild(factory->createPopupForShopToPutItem(), kPopupZ, kToPutItemTag);
    addChild(factory->createPopupForShopToPutFood(), kPopupZ, kToPutFoodTag);
    addChild(factory->createPopupForExpandionShopToTerrace(), kPopupZ, kExpansionDoneTag);

    // Pairs each layer's tag with its popupType, because popupPanel searches by tag while
    // closePopup expects the type. The popups have to be children already, or the lookup finds
    // nothing to bind.
    const struct { int tag; int type; } purchases[] = {
        {kBuyFoodTag, kFoodPopup}, {kBuyShellTag, kExchangePopup}, {kBuyToyTag, kToyPopup}};
    for (const auto& p : purchases) {
        Node* panel = popupPanel(p.tag);
        if (!panel) continue;
        WidgetUtils::bind(panel->findDescendant("button_buy"), [this](Node* s, TouchEventType t) { buyItem(s, t); });
        // Copied so that the cancel handler keeps its own value; the array and p are gone by the
        // time the button is tapped.
        const int type = p.type;
        WidgetUtils::bind(panel->findDescendant("button_cancell"), [this, type](Node*, TouchEventType t) {
            if (!engine::isEnded(t)) return;
            // Puts back the balances that showPreview may have lowered for the purchase now given
            // up.
            updateShellNum();
            closePopup(type);
        });
    }
    // The description's own button closes it too, like its cancel.
    if (Node* panel = popupPanel(kDescriptionToyTag))
        Popup::bindButton(panel->findDescendant("button_ok"), Popup::closePopupForShopDescriptionToy);
    // Calling through a member pointer still dispatches virtually, so a derived class that
    // overrides toPutScene gets its own version here.
    const struct { int tag; void (ShopScene::*handler)(Node*, TouchEventType); } oks[] = {
        {kToPutItemTag, &ShopScene::toPutScene},
        {kToPutFoodTag, &ShopScene::toTerraceSceneFeeding},
        {kExpansionDoneTag, &ShopScene::toTerraceScene}};
    for (const auto& ok : oks) {
        Node* panel = popupPanel(ok.tag);
        // Taken out of the local array, which no longer exists when the button is tapped.
        auto handler = ok.handler;
        if (panel) WidgetUtils::bind(panel->findDescendant("button_ok"), [this, handler](Node* s, TouchEventType t) { (this->*handler)(s, t); });
    }
}

void ShopScene::displayPopup(int type) {
    // Types outside 0 to 3 are ignored, which keeps the table index in range. The place-it, feed
    // and expansion-done popups have no type and open through showPopupLater instead.
    if (type < 0 || type > kToyDescriptionPopup) return;
    const PopupKind& kind = kPopupKinds[type];
    Node* layer = popupLayer(kind.tag);
    if (!layer) return;
    layer->setVisible(true);
    BaseScene::playCsbAnimation(kind.file, Popup::popupNodeOf(layer), 0, 20, false, nullptr);
    SoundManager::getInstance()->playSE(SoundManager::kPopup);
}

void ShopScene::closePopup(int type) {
    if (type < 0 || type > kToyDescriptionPopup) return;
    const PopupKind& kind = kPopupKinds[type];
    Node* layer = popupLayer(kind.tag);
    if (!layer) return;
    // The layer stays visible while the closing frames play and is hidden by the callback at their
    // end; hiding it at once would cut the animation off.
    BaseScene::playCsbAnimation(kind.file, Popup::popupNodeOf(layer), 30, 45, false, [layer] { layer->setVisible(false); });
    SoundManager::getInstance()->playSE(SoundManager::kTap);
}

// The argument is not read: the same widgets are released whichever popup closed. Exchange rows
// need no name of their own in the list below, since they are "shopFood" rows too.
void ShopScene::popupClosed(Node* popupLayer) {
    WidgetUtils::setTouchable(scrollView(), true);
    if (Node* header = top()) {
        WidgetUtils::setTouchable(header->findNode("shop_heder/Button_1"), true);
        WidgetUtils::setTouchable(header->findNode("tab_toy"), true);
        WidgetUtils::setTouchable(header->findNode("tab_branch"), true);
    }
    WidgetUtils::setListPanelsTouchable(scrollView(), {"shopToy", "shopFood", "shopExpansion"}, true);
}

void ShopScene::showPopupLater(int tag, bool popSound) {
    scheduleOnce([this, tag, popSound](float) {
        // Looked up when the delay has passed, not when it was scheduled, so a layer that is
        // missing by then is simply skipped. The tag in the schedule's key, such as "openPopup7",
        // keeps two waiting popups apart.
        Node* layer = popupLayer(tag);
        if (!layer) return;
        layer->setVisible(true);
        BaseScene::playCsbAnimation("popup_common.csb", Popup::popupNodeOf(layer), 0, 15, false, nullptr);
        if (popSound) SoundManager::getInstance()->playSE(SoundManager::kPopup);
    }, kLaterPopupDelay, "openPopup" + std::to_string(tag));
}

// --- touches ----------------------------------------------------------------------------------

bool ShopScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The true flag starts a new measurement, so the distance of the previous finger does not
    // count against this one.
    ListScreen::trackFinger(touch, true, touchDeltaX, touchDeltaY);
    return true;
}

void ShopScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    ListScreen::trackFinger(touch, false, touchDeltaX, touchDeltaY);
}

// Measures once more at the lifting point, so that isTap judges the final position and not the
// last reported move.
void ShopScene::onTouchEnded(engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); }

void ShopScene::onTouchCanceled(engine::Touch*, engine::Event*) {}

// Judges the net distance on each axis separately, and the limit itself already counts as a drag:
// deltas of 9.5 and -3 are a tap, 10 and 0 are not. A finger that wandered off and came back near
// its start is a tap again.
bool ShopScene::isTap() const { return std::fabs(touchDeltaX) < kTapSlop && std::fabs(touchDeltaY) < kTapSlop; }

// --- ways out ---------------------------------------------------------------------------------

void ShopScene::leaveFor(int sceneId) {
    SceneManager::switchManager(static_cast<EnumList::tSceneManager>(sceneId));
}

void ShopScene::onTouchBackButton(Node*, TouchEventType type) {
    // Handlers are called for every touch phase; acting on the ended one alone makes a press leave
    // the screen once.
    if (!engine::isEnded(type)) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    leaveFor(EnumList::kSceneTerrace);
}

void ShopScene::toPutScene(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    leaveFor(EnumList::kScenePut);
}

void ShopScene::toTerraceScene(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    leaveFor(EnumList::kSceneTerrace);
}

void ShopScene::toTerraceSceneFeeding(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    // Set before the switch, because the terrace reads it on entry.
    DataManager::getInstance()->selectedFoodId = -1;   // the terrace opens its food choice on entry
    leaveFor(EnumList::kSceneTerrace);
}

// --- lookups ----------------------------------------------------------------------------------

Node* ShopScene::sceneNode() const { return getChildByTag(kSceneTag); }

// Null when the scene or "scroll" is missing, or when that node is not a ScrollList, so callers
// have to test the result.
engine::ScrollList* ShopScene::scrollView() const {
    Node* scene = sceneNode();
    return scene ? dynamic_cast<engine::ScrollList*>(scene->getChildByName("scroll")) : nullptr;
}

// Searches all descendants instead of direct children, so it finds the header both before and
// after onEnter moves it up under the scene node.
Node* ShopScene::top() const {
    Node* scene = sceneNode();
    return scene ? scene->findDescendant("top") : nullptr;
}

Node* ShopScene::popupLayer(int tag) const { return getChildByTag(tag); }

// Null when the popup has no "Panel" child; createPopup then leaves that popup's buttons unbound
// and goes on with the others.
Node* ShopScene::popupPanel(int tag) const {
    Node* popup = Popup::popupNodeOf(popupLayer(tag));
    return popup ? popup->getChildByName("Panel") : nullptr;
}
