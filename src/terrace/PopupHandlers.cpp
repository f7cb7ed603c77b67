// The popup factory's default button handlers. The screen under a closing popup unlocks its own
// nodes: the handlers tell the popup's owner (terrace/PopupOwner.h).

#include "terrace/Popup.h"

#include "app/BaseScene.h"
#include "app/ExternalAdManager.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "simulation/DataManager.h"
#include "simulation/UserShellDAO.h"
#include "terrace/PopupOwner.h"
#include "terrace/TerraceScene.h"

using engine::Node;
using engine::TouchEventType;

namespace {

// Kept in one place so that the default handlers answer a press with the same sound.
void tap() { SoundManager::getInstance()->playSE(SoundManager::kTap); }

// The screen that owns the popup of the pressed button makes its own nodes touchable again.
void unlockOwner(Node* sender) {
    // With no owner found nothing is unlocked, and the handler still goes on to close the popup.
    // The layer is passed along so that a screen with several popups can tell which one closed.
    if (PopupOwner* owner = PopupOwner::of(sender)) owner->popupClosed(PopupOwner::layerOf(sender));
}

} // namespace

void Popup::closePopupForTerraceScene() {
    // Outside a running terrace only the selection is reset; -1 stands for no creature selected.
    if (TerraceScene* terrace = TerraceScene::getRunningTerrace()) terrace->closePopup();
    DataManager::getInstance()->selectedBlubbyId = -1;
}

void Popup::closePopupForShopScene() {
    // There is no button to start from here, so the owner is looked up in the running scene and
    // gets null instead of a layer.
    if (PopupOwner* owner = PopupOwner::running()) owner->popupClosed(nullptr);
}

// Plays the same closing frames as closePopupForFeed3 but does not call unlockOwner, so a screen
// that locked nodes for this popup has to unlock them itself.
void Popup::closeCommonPopup(Node* sender, TouchEventType type) {
    // Buttons report the other touch phases to the same handler; acting on ended alone makes one
    // tap close the popup once.
    if (!engine::isEnded(type)) return;
    playClosingFrames(sender, "popup_common.csb");
    tap();
}

void Popup::closePopupForShopToPutItem(Node* sender, TouchEventType type) { closeCommonPopup(sender, type); }
void Popup::closePopupForShopToPutFood(Node* sender, TouchEventType type) { closeCommonPopup(sender, type); }
void Popup::closePopupForExpandionShopToTerrace(Node* sender, TouchEventType type) { closeCommonPopup(sender, type); }

void Popup::closeCommonTvPopup(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    playClosingFrames(sender, "popup_common_tv.csb");
    tap();
}

void Popup::closePopupForGetTreasure(Node* sender, TouchEventType type) {
    // The parent is used directly below, so a missing sender or parent has to end the handler
    // here.
    if (!engine::isEnded(type) || !sender || !sender->getParent()) return;
    // The treasure's close button sits directly in the popup node.
    Node* popup = sender->getParent();
    // This has to come before the closing animation starts, so that it clears what is still
    // running on the popup node and not the closing frames themselves.
    popup->stopAllActions();
    // This popup closes with its own frames, 211 to 220, so it cannot use playClosingFrames, which
    // plays 30 to 45. The layer is only hidden at the end, not removed, and the callback checks
    // that the popup still has a parent by then.
    BaseScene::playCsbAnimation("popup_treasure_get.csb", popup, 211, 220, false, [popup] {
        if (popup->getParent()) popup->getParent()->setVisible(false);
    });
    tap();
}

void Popup::closePopupForPlayWithBlubby(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    DataManager* manager = DataManager::getInstance();
    // Clearing the flag ties the interstitial to one play: closing the popup again without a new
    // play shows none.
    if (manager->isPlayingWithBlubby) {
        ExternalAdManager::getInstance()->showInerstitial();
        manager->isPlayingWithBlubby = false;
    }
    unlockOwner(sender);
    playClosingFrames(sender, "popup_character.csb");
    tap();
}

void Popup::closePopupForFeed1(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    // The file name has to match the one the popup was built from, because the closing frames are
    // read from that file and played on the existing node. The same holds for each handler below.
    playClosingFrames(sender, "popup_food_001.csb");
    tap();
}

void Popup::closePopupForFeed2(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_food_002.csb");
    tap();
}

// Shared ending for the text dialogs built on "popup_common.csb"; the review and thanks handlers
// call it instead of repeating the steps.
void Popup::closePopupForFeed3(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_common.csb");
    tap();
}

void Popup::closePopupForReview(Node* sender, TouchEventType type) { closePopupForFeed3(sender, type); }

void Popup::closePopupForMovie(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_common_tv.csb");
    tap();
}

void Popup::closePopupForDidReview(Node* sender, TouchEventType type) {
    // The check in closePopupForFeed3 only ends that call, so without this one the present could
    // be collected on a touch phase that closes nothing.
    if (!engine::isEnded(type)) return;
    closePopupForFeed3(sender, type);
    UserShellDAO* shells = UserShellDAO::getInstance();
    // Only the answer 1 collects the present; with another value the popup just closes.
    if (shells->isGotReviewPresentShell() == 1) shells->getReviewPresentShell();
}

void Popup::closePopupForDidShare(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    closePopupForFeed3(sender, type);
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->isGotSharePresentShell() == 1) shells->getSharePresentShell();
}

void Popup::closePopupForDidMovie(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    closePopupForFeed3(sender, type);
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->isGotShowMoviePresentShell() == 1) shells->getShowMoviePresentShell();
}

// Closing buys nothing. This handler and the next three only unlock the owner, play the frames of
// their own file and sound the tap.
void Popup::closePopupForShopBuyFood(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_food_003.csb");
    tap();
}

void Popup::closePopupForShopBuyShell(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_shop_exchange.csb");
    tap();
}

void Popup::closePopupForShopBuyToy(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_item.csb");
    tap();
}

void Popup::closePopupForShopDescriptionToy(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_item_description.csb");
    tap();
}

void Popup::closePopupForBlubbyList(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    // The layer is hidden rather than removed, so whatever was put into the frame would still be
    // there at the next opening. It is emptied before the closing frames start.
    if (Node* panel = sender ? sender->getParent() : nullptr)
        if (Node* frame = panel->findDescendant("frame_character")) frame->removeAllChildren();
    unlockOwner(sender);
    playClosingFrames(sender, "popup_picture.csb");
    tap();
}

// Unlike closePopupForGetTreasure, this one tells the owner and uses the common closing frames.
void Popup::closePopupForTreasure(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    unlockOwner(sender);
    playClosingFrames(sender, "popup_treasure.csb");
    tap();
}
