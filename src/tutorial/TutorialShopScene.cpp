// The shop tutorial: the first toy, bought, and on to placing it.

#include "tutorial/TutorialShopScene.h"

#include "app/BaseScene.h"
#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserToyDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Widget.h"
#include "simulation/DataManager.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Guides the player through buying one toy on the shop's own screen. The step in DataManager says
// what is expected: tapToy sets 9, buyItem 10 and toPutScene 11, while cancelPurchase returns to
// 8. setTutorialTapPointPosition reads that step to place the arrow, so the step is always set
// before it is called. When a popup opens, the arrow is hidden and comes back at the end of the
// opening animation.
constexpr const char* kToyRowFile = "shop_item_toy_frame.csb";
constexpr const char* kToyHeaderFile = "shop_header_item.csb";
constexpr const char* kToyPopupFile = "popup_item.csb";

int& step() { return DataManager::getInstance()->tutorialStep; }

// A node's own position in world coordinates, through its parent.
Vec2 worldPositionOf(Node* node) {
    // A null node gives a default Vec2, and a node without a parent gives its own position
    // unchanged.
    if (!node) return Vec2();
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Row firstToy() { return ToyDAO::getInstance()->getDataById(1); }

} // namespace

engine::Scene* TutorialShopScene::createScene() { return engine::Scene::createWith(create()); }

TutorialShopScene* TutorialShopScene::create() { return engine::initialized(new TutorialShopScene()); }

bool TutorialShopScene::init() {
    if (!initLayer()) return false;   // the shop's first step only: no listener
    setName("TutorialShopScene");
    return true;
}

void TutorialShopScene::onEnter() {
    ShopScene::onEnter();
    WidgetUtils::setTouchable(scrollView(), false);   // the list stands still
    // Binding replaces the earlier handler, so an empty one turns the tab off without changing how
    // it looks.
    if (Node* head = top()) WidgetUtils::bind(head->getChildByName("tab_toy"), [](Node*, TouchEventType) {});
    tutorialArrow = BaseScene::getCsbNode("tutorial_arrow.csb", Vec2());
    if (tutorialArrow) addChild(tutorialArrow, kArrowZ);
    startTutorial();
}

void TutorialShopScene::addObject() { addToy(); }

void TutorialShopScene::settingScrollView() {
    engine::ScrollList* list = scrollView();
    if (!list) return;
    // Three toys to a row, rounded up: 3 toys give 1 row, 4 give 2, and none gives 0, which leaves
    // only the header's height.
    const int rows = (toyCount + 2) / 3;
    list->setInnerContainerSize(Size(engine::SceneRunner::shared().getWinSize().width,
                                     rowHeight(kToyRowFile) * rows + rowHeight(kToyHeaderFile)));
    list->jumpToTop();
}

void TutorialShopScene::createPopup() {
    Popup* factory = Popup::create();
    if (!factory) return;
    addChild(factory->createPopupForShopBuyToy(), kPopupZ, kBuyToyTag);
    addChild(factory->createPopupForShopToPutItem(), kPopupZ, kToPutItemTag);
    // popupPanel finds the layers by tag, so they have to be added before their buttons can be
    // bound.
    if (Node* panel = popupPanel(kBuyToyTag)) {
        WidgetUtils::bind(panel->findDescendant("button_buy"), [this](Node* s, TouchEventType t) { buyItem(s, t); });
        WidgetUtils::bind(panel->findDescendant("button_cancell"), [this](Node* s, TouchEventType t) { cancelPurchase(s, t); });
    }
    if (Node* panel = popupPanel(kToPutItemTag))
        WidgetUtils::bind(panel->findDescendant("button_ok"), [this](Node* s, TouchEventType t) { toPutScene(s, t); });
}

// --- the arrow --------------------------------------------------------------------------------

void TutorialShopScene::startTutorial() {
    setTutorialTapPointPosition();
    if (tutorialArrow) BaseScene::playCsbAnimation("tutorial_arrow.csb", tutorialArrow, true, nullptr);
}

void TutorialShopScene::setTutorialTapPointPosition() {
    if (!tutorialArrow) return;
    const Size win = engine::SceneRunner::shared().getWinSize();
    // The window's middle is the fallback for steps without a case here, and for step 8 while the
    // list has no toy row.
    Vec2 at(win.width * 0.5f, win.height * 0.5f);
    switch (step()) {
    case 8:
        if (engine::ScrollList* list = scrollView()) {
            engine::OptionalLookup noToysNoRow;
            Node* row = list->getChildByName("shopToy");
            if (Node* cell = row ? row->getChildByName("contents_0") : nullptr) {
                const Size size = cell->getContentSize();
                // Aims at the middle of the cell by adding half its scaled size to its position. A
                // cell at (10, 20), 200 by 100 at scale 0.5, gives (60, 45) in its row, which the
                // row turns into world coordinates.
                at = cell->getParent()->convertToWorldSpace(
                    cell->getPosition() + Vec2(size.width * cell->getScaleX(), size.height * cell->getScaleY()) * 0.5f);
            }
        }
        break;
    case 9: at = worldPositionOf(popupPanel(kBuyToyTag) ? popupPanel(kBuyToyTag)->getChildByName("button_buy") : nullptr); break;
    case 10: at = worldPositionOf(popupPanel(kToPutItemTag) ? popupPanel(kToPutItemTag)->getChildByName("button_ok") : nullptr); break;
    default: break;
    }
    tutorialArrow->setPosition(at);
    tutorialArrow->setVisible(true);
}

// --- the first toy ----------------------------------------------------------------------------

void TutorialShopScene::tapToy(Node* sender, TouchEventType type) {
    // Only a finished tap on the first toy counts; every other toy shares this handler and stops
    // here.
    if (!engine::isEnded(type) || !sender || sender->getTag() != kFirstToyTag) return;
    step() = 9;
    selectedTag = kFirstToyTag;
    Node* layer = popupLayer(kBuyToyTag);
    Node* panel = popupPanel(kBuyToyTag);
    if (!layer || !panel) return;
    ToyDAO* toys = ToyDAO::getInstance();
    const Row toy = firstToy();
    const int price = toys->intOf(toy, "price");
    fillToyPurchasePopup(panel, toy);
    WidgetUtils::showUntrustedPicture(panel->findDescendant("sample_img"), toys->valueOf(toy, "thumbnail"));
    if (auto* buy = dynamic_cast<engine::Widget*>(panel->findDescendant("button_buy"))) {
        // A negative price switches the buy button off, in touch and in look; a price of 0 leaves
        // it on.
        buy->setTouchEnabled(price >= 0);
        buy->setBright(price >= 0);
    }
    if (tutorialArrow) tutorialArrow->setVisible(false);
    layer->setVisible(true);
    Node* popup = Popup::popupNodeOf(layer);
    // A closing started by cancelPurchase may still be running, and its end would hide the layer
    // that was just shown.
    popup->stopAllActions();
    BaseScene::playCsbAnimation(kToyPopupFile, popup, 0, 20, false, [this, price] {
        UserStatusDAO* status = UserStatusDAO::getInstance();
        // Only the header changes, as a preview: 300 shells and a price of 100 show 200 while the
        // saved balance is still 300. That is why cancelling has to call updateShellNum.
        setNomalShellNum(status->intOf(status->getDataById(1), "normal_shell") - price);
        // Left until the opening has ended, when the button has reached its final place.
        setTutorialTapPointPosition();
    });
    SoundManager::getInstance()->playSE(SoundManager::kPopup);
}

// Back to the first toy; the header shows the balance the file holds again.
void TutorialShopScene::cancelPurchase(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    // Set before the arrow is placed, which then points at the first toy's cell again.
    step() = 8;
    setTutorialTapPointPosition();
    updateShellNum();
    Node* layer = popupLayer(kBuyToyTag);
    Node* popup = Popup::popupNodeOf(layer);
    if (popup) {
        popup->stopAllActions();
        // The layer is hidden only at the end of the closing range, so the animation can be seen.
        BaseScene::playCsbAnimation(kToyPopupFile, popup, 30, 45, false, [layer] { layer->setVisible(false); });
    }
    SoundManager::getInstance()->playSE(SoundManager::kTap);
}

// Toy 1 is bought when it can be; owned already or too dear, the story still goes on to
// placing it. A purchase that could not be saved (the player is told) goes back to the toy.
void TutorialShopScene::buyItem(Node*, TouchEventType type) {
    // The step check lets a purchase through once: after it the step is 10, and a further release
    // on the button does nothing.
    if (!engine::isEnded(type) || step() != 9) return;
    SoundManager::getInstance()->playSE(SoundManager::kRegister);
    UserToyDAO* toys = UserToyDAO::getInstance();
    // purchaseToy runs only if the toy can be bought. A toy that is owned or too dear skips it and
    // carries on below as if bought; only a failed purchase enters this branch.
    if (toys->isPurchasableToy(1) && toys->purchaseToy(1) != 0) {
        SaveUnit::tellNotSaved();
        updateShellNum();
        // Called directly, with `ended` so that it passes that method's own check. It closes the
        // popup and sets the step back to 8.
        cancelPurchase(nullptr, TouchEventType::ended);
        return;
    }
    step() = 10;
    updateShellNum();
    closePopup(kToyPopup);
    // Kept in DataManager, so the choice outlasts this scene.
    DataManager::getInstance()->selectedToyId = kFirstToyTag;
    Node* layer = popupLayer(kToPutItemTag);
    Node* panel = popupPanel(kToPutItemTag);
    if (!layer || !panel) return;
    Popup::leaveOnlyOk(layer);   // the player can only go on
    if (tutorialArrow) tutorialArrow->setVisible(false);
    layer->setVisible(true);
    BaseScene::playCsbAnimation("popup_common.csb", Popup::popupNodeOf(layer), 0, 15, false,
                                [this] { setTutorialTapPointPosition(); });
}

void TutorialShopScene::toPutScene(Node*, TouchEventType type) {
    if (!engine::isEnded(type) || step() != 10) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // Saved before the step moves. On failure the step is still 10 and the popup stays open, so
    // the button can be tapped again.
    if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialShop) != 0) {
        SaveUnit::tellNotSaved();   // the step waits for its progress in the file
        return;
    }
    step() = 11;
    leaveFor(EnumList::kSceneTutorialPut);
}

// Leaves the step as it is: the terrace tutorial's constructor works out its own from the saved
// progress.
void TutorialShopScene::onTouchBackButton(Node*, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    leaveFor(EnumList::kSceneTutorialTerrace);
}
