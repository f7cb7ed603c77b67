// The popup factory's default button handlers and the unlocking of the screen under a popup.

#include "terrace/Popup.h"

#include "app/BaseScene.h"
#include "app/ExternalAdManager.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "simulation/DataManager.h"
#include "simulation/UserShellDAO.h"
#include "terrace/TerraceScene.h"
#include "terrace/WidgetUtils.h"

#include <initializer_list>

using engine::Node;
using engine::TouchEventType;

namespace {

void setTouchable(Node* node, bool on) { WidgetUtils::setTouchable(node, on); }

// Every child named `leaf` of every child named `frame` of the children of `list` named as given.
void setListPanelsTouchable(Node* list, std::initializer_list<const char*> names) {
    if (!list) return;
    for (Node* child : list->getChildren()) {
        bool named = false;
        for (const char* name : names) named = named || child->getName() == name;
        if (!named) continue;
        for (Node* frame : child->getChildren()) {
            if (frame->getName() != "useFrame") continue;
            for (Node* panel : frame->getChildren())
                if (panel->getName() == "panel") setTouchable(panel, true);
        }
    }
}

Node* inRunningScene(const char* path) {
    Node* background = BaseScene::findNodeByName("sceneBackground", nullptr);
    return background ? background->findNode(path) : nullptr;
}

// Lists of the catalogue: the list itself, the header's back button and both tabs come back.
void unlockCatalogue(std::initializer_list<const char*> lists) {
    engine::OptionalLookup anyScreen;
    Node* list = inRunningScene("scroll");
    setTouchable(list, true);
    Node* scene = engine::SceneRunner::shared().getRunningScene();
    Node* top = scene ? BaseScene::findNodeByName("picture_top", nullptr) : nullptr;
    if (top) {
        setTouchable(top->findNode("picture_header/Button_1"), true);
        setTouchable(top->findNode("tab_toy"), true);
        setTouchable(top->findNode("tab_branch"), true);
    }
    setListPanelsTouchable(list, lists);
}

// The shop's list and its header's back button come back before the shop itself unlocks.
void unlockShopList() {
    engine::OptionalLookup anyScreen;
    setTouchable(inRunningScene("scroll"), true);
    if (Node* top = BaseScene::findNodeByName("top", nullptr)) setTouchable(top->findNode("shop_heder/Button_1"), true);
    Popup::closePopupForShopScene();
}

bool ended(TouchEventType type) { return type == TouchEventType::ended; }

void tap() { SoundManager::getInstance()->playSE(SoundManager::kTap); }

} // namespace

void Popup::closePopupForTerraceScene() {
    engine::OptionalLookup anyScreen;   // the factory's popups also close on screens without a terrace
    Node* view = BaseScene::findNodeByName("sceneBackground", nullptr);
    if (auto* terrace = dynamic_cast<TerraceScene*>(view ? view->getParent() : nullptr)) terrace->closePopup();
    DataManager::getInstance()->selectedBlubbyId = -1;
}

void Popup::closePopupForShopScene() {
    engine::OptionalLookup anyScreen;
    Node* background = BaseScene::findNodeByName("sceneBackground", nullptr);
    if (!background) return;
    if (Node* top = background->findDescendant("top")) {
        setTouchable(top->findNode("tab_toy"), true);
        setTouchable(top->findNode("tab_branch"), true);
    }
    setListPanelsTouchable(background->findNode("scroll"), {"shopToy", "shopFood", "shopExpandion"});
}

void Popup::closeCommonPopup(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    playClosingFrames(sender, "popup_common.csb");
    tap();
}

void Popup::closePopupForShopToPutItem(Node* sender, TouchEventType type) { closeCommonPopup(sender, type); }
void Popup::closePopupForShopToPutFood(Node* sender, TouchEventType type) { closeCommonPopup(sender, type); }
void Popup::closePopupForExpandionShopToTerrace(Node* sender, TouchEventType type) { closeCommonPopup(sender, type); }

void Popup::closeCommonTvPopup(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    playClosingFrames(sender, "popup_common_tv.csb");
    tap();
}

void Popup::closePopupForGetTreasure(Node* sender, TouchEventType type) {
    if (!ended(type) || !sender || !sender->getParent()) return;
    // The treasure's close button sits directly in the popup node.
    Node* popup = sender->getParent();
    popup->stopAllActions();
    BaseScene::playCsbAnimation("popup_treasure_get.csb", popup, 211, 220, false, [popup] {
        if (popup->getParent()) popup->getParent()->setVisible(false);
    });
    tap();
}

void Popup::closePopupForPlayWithBlubby(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    DataManager* manager = DataManager::getInstance();
    if (manager->isPlayingWithBlubby) {
        ExternalAdManager::getInstance()->showInerstitial();
        manager->isPlayingWithBlubby = false;
    }
    closePopupForTerraceScene();
    playClosingFrames(sender, "popup_character.csb");
    tap();
}

void Popup::closePopupForFeed1(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    closePopupForTerraceScene();
    playClosingFrames(sender, "popup_food_001.csb");
    tap();
}

void Popup::closePopupForFeed2(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    closePopupForTerraceScene();
    playClosingFrames(sender, "popup_food_002.csb");
    tap();
}

void Popup::closePopupForFeed3(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    closePopupForTerraceScene();
    playClosingFrames(sender, "popup_common.csb");
    tap();
}

void Popup::closePopupForReview(Node* sender, TouchEventType type) { closePopupForFeed3(sender, type); }

void Popup::closePopupForMovie(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    closePopupForTerraceScene();
    playClosingFrames(sender, "popup_common_tv.csb");
    tap();
}

void Popup::closePopupForDidReview(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    closePopupForFeed3(sender, type);
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->isGotReviewPresentShell() == 1) shells->getReviewPresentShell();
}

void Popup::closePopupForDidShare(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    closePopupForFeed3(sender, type);
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->isGotSharePresentShell() == 1) shells->getSharePresentShell();
}

void Popup::closePopupForDidMovie(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    closePopupForFeed3(sender, type);
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->isGotShowMoviePresentShell() == 1) shells->getShowMoviePresentShell();
}

void Popup::closePopupForShopBuyFood(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    unlockShopList();
    playClosingFrames(sender, "popup_food_003.csb");
    tap();
}

void Popup::closePopupForShopBuyShell(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    unlockShopList();
    playClosingFrames(sender, "popup_shop_exchange.csb");
    tap();
}

void Popup::closePopupForShopBuyToy(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    unlockShopList();
    playClosingFrames(sender, "popup_item.csb");
    tap();
}

void Popup::closePopupForShopDescriptionToy(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    unlockShopList();
    playClosingFrames(sender, "popup_item_description.csb");
    tap();
}

void Popup::closePopupForBlubbyList(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    if (Node* panel = sender ? sender->getParent() : nullptr)
        if (Node* frame = panel->findDescendant("frame_character")) frame->removeAllChildren();
    unlockCatalogue({"blubbyList", "treasureList"});
    playClosingFrames(sender, "popup_picture.csb");
    tap();
}

void Popup::closePopupForTreasure(Node* sender, TouchEventType type) {
    if (!ended(type)) return;
    unlockCatalogue({"blubbyList", "presentList"});
    playClosingFrames(sender, "popup_treasure.csb");
    tap();
}
