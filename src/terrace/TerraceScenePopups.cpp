// The popups the terrace builds at entry, opening them, and the album tutorial's hint.

#include "terrace/TerraceScene.h"

#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/BlubbyDAO.h"
#include "data/ParameterDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "simulation/DataManager.h"
#include "simulation/UserShellDAO.h"
#include "terrace/Popup.h"
#include "terrace/RemoveToyPopup.h"
#include "terrace/WidgetUtils.h"

using engine::Node;
using engine::Vec2;

namespace {

// Builds the terrace's popups as children with a fixed tag, wires their buttons to the scene's
// handlers, and later finds them again by tag to show them. Most are created at entry and only
// made visible when needed; the thanks popups for a review or a share are created when they are
// due. The album hint builds on this: it opens the creature's popup through tapBlubby, lays a
// message over it, and on dismissal swaps the message for an arrow at that popup's album button.
constexpr float kPopupDelay = 0.1f;   // popups open just after the tap's own effect

} // namespace

void TerraceScene::createPopup() {
    // Kept in a member as well as in the tree, because tapToy opens it through the pointer and
    // checks it for null.
    removeToyPopup = RemoveToyPopup::create();
    if (removeToyPopup) {
        removeToyPopup->initialize("toyRemovePopup", "popup_common.csb");
        removeToyPopup->setEvent();
        addChild(removeToyPopup, kPopupZ, kRemoveToyPopup);
    }

    Node* play = Popup::create()->createPopupForPlayWithBlubby();
    WidgetUtils::bind(Popup::findBelow(play, "Panel", "button_picture"),
                      [this](Node* s, TouchEventType t) { onTouchBlubbyListButton(s, t); });
    WidgetUtils::bind(Popup::findBelow(play, "Panel", "button_album"),
                      [this](Node* s, TouchEventType t) { onTouchAlbumButton(s, t); });
    addChild(play, kPopupZ, kPlayWithBlubbyPopup);

    Node* feed1 = Popup::create()->createPopupForFeed1();
    WidgetUtils::bind(Popup::findBelow(feed1, "Panel", "button_full"),
                      [this](Node* s, TouchEventType t) { tapOkButtonOnFeedPopup1(s, t); });
    addChild(feed1, kPopupZ, kFeed1Popup);

    Node* feed2 = Popup::create()->createPopupForFeed2();
    // All three foods share one handler; the tag given to each panel tells them apart.
    addTapPanelToFood(Popup::findBelow(feed2, "Panel", "food_b_001"), "Food1", EnumList::kFood1);
    addTapPanelToFood(Popup::findBelow(feed2, "Panel", "food_b_002"), "Food2", EnumList::kFood2);
    addTapPanelToFood(Popup::findBelow(feed2, "Panel", "food_b_003"), "Food3", EnumList::kFood3);
    WidgetUtils::bind(Popup::findBelow(feed2, "Panel", "button_shop"),
                      [this](Node* s, TouchEventType t) { onTouchShopButton(s, t); });
    addChild(feed2, kPopupZ, kFeed2Popup);

    Node* feed3 = Popup::create()->createPopupForFeed3();
    WidgetUtils::bind(Popup::findBelow(feed3, "Panel", "button_ok"), [this](Node* s, TouchEventType t) { feed(s, t); });
    addChild(feed3, kPopupZ, kFeed3Popup);

    addChild(Popup::create()->createPopupForGetTreasure(), kPopupZ, kGetTreasurePopup);
    addChild(Popup::create()->createPopupForMovie(), kPopupZ, kMoviePopup);
    // At state 2 no review popup is built, so code that opens or binds it has to look it up with
    // optionalChild and accept null.
    if (UserShellDAO::getInstance()->isGotReviewPresentShell() != 2)
        addChild(Popup::create()->createPopupForReview(), kPopupZ, kReviewPopup);
    addChild(Popup::create()->createPopupForDidMovie(), kPopupZ, kDidMoviePopup);
    // Has to follow the addChild calls above, since it finds the popups by their tags.
    bindPresentButtons();

    // Presents earned while away are handed over just after the terrace appears.
    UserShellDAO* shells = UserShellDAO::getInstance();
    // State 1 means a present is waiting. The popup only announces it: didReview and didShare pay
    // it when the button is tapped, and check for state 1 again.
    if (shells->isGotReviewPresentShell() == 1)
        scheduleOnce([this](float) { showThanksPopup(kDidReviewPopup, Popup::create()->createPopupForDidReview()); }, 0.5f,
                     "reviewInsentiveDelay");
    if (shells->isGotSharePresentShell() == 1)
        scheduleOnce([this](float) { showThanksPopup(kDidSharePopup, Popup::create()->createPopupForDidShare()); }, 0.5f,
                     "shareInsentiveDelay");
    // Unlike the two above, this shows the kDidMoviePopup layer already built at entry.
    // closeVideoLP schedules the same steps under the same key.
    if (shells->isGotShowMoviePresentShell() == 1)
        scheduleOnce([this](float) {
            showPresentShowMoviePopup();
            SoundManager::getInstance()->playBGM();
        }, 0.5f, "movieFeverDelay");
}

// The tag picks the button's handler as well as the child's place: kDidReviewPopup leads to
// didReview, any other tag to didShare.
void TerraceScene::showThanksPopup(int tag, Node* layer) {
    addChild(layer, kPopupZ, tag);
    WidgetUtils::bind(Popup::findBelow(layer, "Panel", "button_ok"), [this, tag](Node* s, TouchEventType t) {
        if (tag == kDidReviewPopup) didReview(s, t);
        else didShare(s, t);
    });
    layer->setVisible(true);
    // Frames 0 to 15 open the popup; collectPresent plays 30 to 45 of the same file to close it.
    if (Node* popup = Popup::popupNodeOf(layer)) playCsbAnimation("popup_common.csb", popup, 0, 15, false, nullptr);
    displayPopup();
}

// Also reached from closeVideoLP, so the layer is looked up on each call and a missing one is
// skipped.
void TerraceScene::showPresentShowMoviePopup() {
    Node* layer = popupByTag(kDidMoviePopup);
    if (!layer) return;
    layer->setVisible(true);
    if (Node* popup = Popup::popupNodeOf(layer)) playCsbAnimation("popup_common.csb", popup, 0, 15, false, nullptr);
}

void TerraceScene::addTapPanelToFood(Node* icon, const char* name, int tag) {
    // A food icon missing from the layout is skipped, and the other foods still get their panels.
    if (!icon) return;
    engine::Layout* area = createPanel(icon, name);
    area->setTag(tag);
    icon->addChild(area);
    WidgetUtils::bind(area, [this](Node* s, TouchEventType t) { tapOkButtonOnFeedPopup2(s, t); });
}

void TerraceScene::showPopupLater(int tag, const std::string& file, int endFrame, bool popupSound) {
    // The file name is captured by value because the callback runs after the caller's string may
    // be gone. The layer is looked up only then, so a popup removed in the meantime is skipped.
    scheduleOnce([this, tag, file, endFrame, popupSound](float) {
        Node* layer = popupByTag(tag);
        if (!layer) return;
        layer->setVisible(true);
        if (Node* popup = Popup::popupNodeOf(layer)) playCsbAnimation(file, popup, 0, endFrame, false, nullptr);
        if (popupSound) SoundManager::getInstance()->playSE(SoundManager::kPopup);
        // The key carries the tag, so popups with different tags wait independently: tag 3 gives
        // "openPopup3".
        displayPopup();
    }, kPopupDelay, "openPopup" + std::to_string(tag));
}

// --- the album tutorial's hint ----------------------------------------------------------------

void TerraceScene::showAlbumHint() {
    DataManager* manager = DataManager::getInstance();
    // The two tables are asked with different numbers: BlubbyDAO with the id that blubbyId
    // derives, UserBlubbyDAO with the selected number itself.
    const int creature = manager->selectedBlubbyId;
    // Without the creature's rows there is no popup to point into: the album shows the tutorial itself.
    const std::string id = std::to_string(EnumList::blubbyId(creature));
    if (BlubbyDAO::getInstance()->countDataByCondition({"id"}, {id}) == 0 ||
        UserBlubbyDAO::getInstance()->countDataByCondition({"blubby_id"}, {std::to_string(creature)}) == 0)
        return;

    // The hint shows only once the file has its step: unsaved, the next entry offers it again.
    if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialToAlbum) != 0) {
        // Leaves before anything is shown and before albumTutorialStep changes.
        SaveUnit::tellNotSaved();
        return;
    }
    // A bare node with the creature's number as its tag acts as the sender, so the popup opens by
    // the same handler as a player's tap.
    Node* stand = Node::create();
    stand->setTag(creature);
    // No finger moved for this touch, so distances left from an earlier drag are cleared before
    // the handler runs.
    touchDeltaX = touchDeltaY = 0;
    tapBlubby(stand, TouchEventType::ended);

    showTutorialMessage(ParameterDAO::getInstance()->params.for_album_tutorial_text2, 0.75f);
    manager->albumTutorialStep = 2;
}

// Adds the message under kAlbumHintTag whatever its text, and that tag is how dismissAlbumHint
// finds it.
Node* TerraceScene::showTutorialMessage(const std::string& text, float heightFraction) {
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    Node* message = Popup::create()->createPopupForTutorialPopup();
    addChild(message, 10000, kAlbumHintTag);
    Node* panel = Popup::findBelow(message, nullptr, "Panel");
    WidgetUtils::setText(panel ? panel->findDescendant("Text") : nullptr, text);
    if (panel) {
        // With the anchor at half height, heightFraction places the panel's middle: 0.75 in a
        // window 1000 high gives y = 750.
        panel->setAnchorPoint(Vec2(0, 0.5f));
        panel->setPositionY(heightFraction * win.height);
        // Frames 0 to 15 play once to bring the message in; their end starts 30 to 115, which
        // repeat until the hint is dismissed.
        playCsbAnimation("tutorial_popup.csb", panel, 0, 15, false, [panel] {
            BaseScene::playCsbAnimation("tutorial_popup.csb", panel, 30, 115, true, nullptr);
        });
    }
    message->setVisible(true);
    return message;
}

void TerraceScene::dismissAlbumHint() {
    Node* message = optionalChild(kAlbumHintTag);
    if (optionalChild(kAlbumArrowTag)) return;   // already on its way out
    Node* panel = message ? Popup::findBelow(message, nullptr, "Panel") : nullptr;
    if (!panel) return;
    // The repeating frames have to end first, or they would go on playing against the closing
    // ones.
    panel->stopAllActions();
    // The message is hidden, not removed, so its tag can still be found; it is the arrow that
    // marks the hint as dismissed.
    playCsbAnimation("tutorial_popup.csb", panel, 130, 145, false, [message] { message->setVisible(false); });
    Node* album = Popup::findBelow(popupByTag(kPlayWithBlubbyPopup), "Panel", "button_album");
    Node* arrow = getCsbNode("tutorial_arrow.csb", Vec2());
    if (!arrow || !album) return;
    // An empty vector converted this way gives the button's anchor point in world coordinates,
    // which places the arrow on it although the two have different parents.
    arrow->setPosition(album->convertToWorldSpaceAR(Vec2()));
    // From here the navigation handlers see the arrow. Its z-order of 100000 keeps it above the
    // message at 10000.
    addChild(arrow, 100000, kAlbumArrowTag);
    playCsbAnimation("tutorial_arrow.csb", arrow, true, 0);
}
