// The catalogue's cards: filling the creature card, opening and paging it, the treasure card,
// the way to the album and sharing the card as a picture.

#include "catalogue/BlubbyListScene.h"

#include "app/BaseScene.h"
#include "app/PhotoPath.h"
#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/BlubbyDAO.h"
#include "data/FoodDAO.h"
#include "data/ToyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserPhotoDAO.h"
#include "data/UserTreasureDAO.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "sharing/ShareUtil.h"
#include "simulation/DataManager.h"
#include "terrace/Popup.h"
#include "terrace/TerraceScene.h"
#include "terrace/WidgetUtils.h"

using engine::Node;

namespace {

constexpr const char* kSilhouette = "res/img/silhouette.png";
// Stands for whatever the player has not found out yet: the name and favourite of a creature never
// met, and a treasure not owned. nameById also falls back to it when the master has no such row.
constexpr const char* kUnknown = "？？？";
constexpr const char* kOpenCardKey = "openCard";

void tap() { SoundManager::getInstance()->playSE(SoundManager::kTap); }

// The name of the master row with that id, or "？？？" when the master has none.
std::string nameById(SQLiteDAO* table, const std::string& id) {
    const Row row = table->getDataByCondition({"id"}, {id});
    return SQLiteDAO::isMissing(row) ? kUnknown : table->valueOf(row, "name");
}

} // namespace

// --- the cards --------------------------------------------------------------------------------

void BlubbyListScene::createPopup() {
    // Both cards have to be children before their panels can be looked up, because cardPanel goes
    // through card(), which searches this layer's children by tag. The buttons are therefore bound
    // only after addChild.
    Popup* factory = Popup::create();
    Node* blubbyCard = factory->createPopupForBlubbyList();
    addChild(blubbyCard, 3, kBlubbyCardTag);
    Node* panel = cardPanel(kBlubbyCardTag);
    if (panel) {
        WidgetUtils::bind(panel->getChildByName("button_right"), [this](Node* s, TouchEventType t) { onTouchNextButton(s, t); });
        WidgetUtils::bind(panel->getChildByName("button_left"), [this](Node* s, TouchEventType t) { onTouchPrevButton(s, t); });
        WidgetUtils::bind(panel->getChildByName("button_album"), [this](Node* s, TouchEventType t) { onTouchAlbumButton(s, t); });
        WidgetUtils::bind(panel->getChildByName("button_twitter"), [this](Node* s, TouchEventType t) { onTouchTweetButton(s, t); });
        WidgetUtils::bind(panel->getChildByName("button_facebook"), [this](Node* s, TouchEventType t) { onTouchFacebookButton(s, t); });
    }
    addChild(factory->createPopupForTreasure(), 3, kTreasureCardTag);
}

Node* BlubbyListScene::card(int tag) const { return getChildByTag(tag); }

// The two popup files name their inner panel differently, so the card's tag decides which name is
// searched below the card.
Node* BlubbyListScene::cardPanel(int tag) const {
    return Popup::findBelow(card(tag), nullptr, tag == kTreasureCardTag ? "Panel_1" : "Panel");
}

// -1 lies below every creature tag, so it means that no card is selected. turnPage and the album
// button do not come through here, which keeps the selection alive across a page turn and a visit
// to the album.
void BlubbyListScene::closePopup() { DataManager::getInstance()->selectedBlubbyId = -1; }

void BlubbyListScene::popupClosed(Node* popupLayer) {
    WidgetUtils::setTouchable(scrollView(), true);
    if (Node* header = pictureTop()) {
        WidgetUtils::setTouchable(header->findNode("picture_header/Button_1"), true);
        WidgetUtils::setTouchable(header->findNode("tab_toy"), true);
        WidgetUtils::setTouchable(header->findNode("tab_branch"), true);
    }
    // The closed card is recognised by comparing nodes. The test for null comes first because
    // card() may itself return null, and a null popupLayer would then count as that card.
    const bool treasure = popupLayer && popupLayer == card(kTreasureCardTag);
    const bool creature = popupLayer && popupLayer == card(kBlubbyCardTag);
    if (!treasure) WidgetUtils::setListPanelsTouchable(scrollView(), {"blubbyList", "treasureList"}, true);
    if (!creature) WidgetUtils::setListPanelsTouchable(scrollView(), {"blubbyList", "presentList"}, true);
    if (creature) closePopup();   // the creature card closed: no creature is selected any more
}

// Expects the card to be filled already, since it only shows and animates it. The list and the
// back button are locked at once, not when the card appears, so that nothing else can be tapped
// during the 0.1 s wait. popupClosed releases them again.
void BlubbyListScene::displayPopup(int isTreasure) {
    const int tag = isTreasure != 0 ? kTreasureCardTag : kBlubbyCardTag;
    const std::string file = isTreasure != 0 ? "popup_treasure.csb" : "popup_picture.csb";
    // Tag and file name are captured by value because the callback runs after this method has
    // returned. The card is looked up again at that moment and the callback does nothing if it is
    // gone. Frames 0 to 20 are the opening, while turnPage plays 30 to 45 for the closing.
    scheduleOnce([this, tag, file](float) {
        Node* layer = card(tag);
        if (!layer) return;
        layer->setVisible(true);
        BaseScene::playCsbAnimation(file, layer->getChildByName("popup"), 0, 20, false, nullptr);
        SoundManager::getInstance()->playSE(SoundManager::kPopup);
    }, kPopupDelay, kOpenCardKey);
    WidgetUtils::setTouchable(scrollView(), false);
    if (Node* header = pictureTop()) WidgetUtils::setTouchable(header->findNode("picture_header/Button_1"), false);
}

// Called by the list's cells and also by turnPage, which passes the neighbour's panel with an
// ended event, so a paged card takes the same path as a tapped one. The sender's tag alone decides
// which creature is shown.
void BlubbyListScene::tapBlubby(Node* sender, TouchEventType type) {
    // Drags are the list's own (its cells hand them over); only a tap opens a card.
    if (!engine::isEnded(type) || !sender || !isTap()) return;
    const int tag = sender->getTag();
    Node* panel = cardPanel(kBlubbyCardTag);
    // Accepts only tags from the first creature to the last row of the table. With 30 creatures
    // that is 1001 to 1030, and a panel with another tag opens nothing.
    if (!panel || tag < EnumList::kBlubbyFirst || tag > EnumList::blubbyTag(blubbyCount)) return;
    // The card is filled before displayPopup schedules its opening, so the previous creature's
    // data is never seen. Passing the sender as list panel is what allows fillCard to store the
    // first opening and remove the "new" mark.
    fillCard(panel, tag, sender);
    DataManager::getInstance()->selectedBlubbyId = tag;
    displayPopup(0);
}

// Fills a creature card from the master row (texts, favourite, treasure) and the player's row
// (visits, friend points). The same panel serves one creature after another, so each branch must
// set again what the other one changes: picture, photo, border and album button. With a null
// listPanel it only reads the data, which share() relies on.
void BlubbyListScene::fillCard(Node* panel, int tag, Node* listPanel) {
    BlubbyDAO* blubbies = BlubbyDAO::getInstance();
    UserBlubbyDAO* users = UserBlubbyDAO::getInstance();
    const Row master = blubbies->getDataById(EnumList::blubbyId(tag));
    const Row user = users->getDataByCondition({"blubby_id"}, {std::to_string(tag)});
    // The number of visits decides between the two forms of the card: with 0 only the hint is
    // given away and the album stays shut, from 1 on the real name, description and pictures
    // appear.
    const int meetings = users->intOf(user, "meet_num");
    std::string name = kUnknown, favourite = kUnknown, treasure = kUnknown, text;
    Node* picture = panel->findDescendant("chara_dummy");
    Node* photo = panel->findDescendant("frame_dummy");
    Node* photoBorder = panel->findDescendant("frame_character");
    auto* album = dynamic_cast<engine::Widget*>(panel->findDescendant("button_album"));
    WidgetUtils::showPicture(picture, kSilhouette);

    if (meetings == 0) {
        text = blubbies->valueOf(master, "hint");
        WidgetUtils::setVisible(picture, true);
        WidgetUtils::setVisible(photo, false);
        WidgetUtils::setVisible(photoBorder, false);
        if (album) {
            album->setEnabled(false);
            album->setBright(false);
        }
    } else {
        name = blubbies->valueOf(master, "name");
        text = blubbies->valueOf(master, "description");
        // A toy id of "0" means that the favourite is a food, so the name comes from the food
        // table through favorite_food_id. Any other id is looked up among the toys. The ids are
        // compared as text, just as the table delivers them.
        const std::string toyId = blubbies->valueOf(master, "favorite_toy_id");
        favourite = toyId == "0" ? nameById(FoodDAO::getInstance(), blubbies->valueOf(master, "favorite_food_id"))
                                 : nameById(ToyDAO::getInstance(), toyId);
        const int treasureId = blubbies->intOf(master, "treasure_id");
        // The treasure's name is given away only once the player owns it. Ownership is asked by
        // treasure tag, the name by plain id, hence the two forms of the same number.
        if (UserTreasureDAO::getInstance()->hasTreasure(EnumList::treasureTag(treasureId)))
            treasure = nameById(TreasureDAO::getInstance(), std::to_string(treasureId));

        // The best photo, through the album's resolver; a refused or missing one is not shown.
        UserPhotoDAO* photos = UserPhotoDAO::getInstance();
        const Row best = photos->getDataByCondition({"blubby_id", "is_best"}, {std::to_string(tag), "1"});
        const std::string photoPath = SQLiteDAO::isMissing(best) ? "" : PhotoPath::resolve(photos->valueOf(best, "file_path"));
        if (!photoPath.empty()) engine::TextureCache::shared().removeTextureForKey(photoPath);   // the album may have replaced it
        if (!photoPath.empty() && WidgetUtils::showPicture(photo, photoPath)) {
            WidgetUtils::setVisible(picture, false);
            photo->setScale(0.9f);
            WidgetUtils::setVisible(photo, true);
            WidgetUtils::setVisible(photoBorder, true);
        } else {
            WidgetUtils::setVisible(picture, true);
            WidgetUtils::showUntrustedPicture(picture, "thumb_blubby" + blubbies->valueOf(master, "file_path") + ".png");
            WidgetUtils::setVisible(photo, false);
            WidgetUtils::setVisible(photoBorder, false);
        }
        // The write needs both a list panel and a creature whose card was not opened before, so
        // later openings and the shared copy leave the table alone.
        if (listPanel && !users->isUserShow(tag)) {
            // Opening a card for the first time is the catalogue's one write; the mark goes only once it is stored.
            if (users->updateData("is_user_show = 1", "blubby_id = " + std::to_string(tag)) == 0) {
                // Climbs from the touch panel to its frame and on to the row, which holds the
                // marks of both cells. Tags start at 1001 with two cells to a row, so an odd tag
                // is the left cell: 1001 uses "new_1", 1002 uses "new_2".
                Node* row = listPanel->getParent() ? listPanel->getParent()->getParent() : nullptr;
                WidgetUtils::setVisible(row ? row->getChildByName(tag % 2 == 1 ? "new_1" : "new_2") : nullptr, false);
            } else {
                SaveUnit::tellNotSaved();   // the card still opens; its "new" mark stays until it is stored
            }
        }
        if (album) {
            album->setEnabled(true);
            album->setBright(true);
        }
    }

    WidgetUtils::setText(panel->findDescendant("name_text"), name);
    WidgetUtils::setText(panel->findDescendant("number_002"), std::to_string(meetings));
    const int friendPoints = users->intOf(user, "friend_point");
    WidgetUtils::setText(panel->findDescendant("number_001"), std::to_string(friendPoints));
    WidgetUtils::setText(panel->findDescendant("item_text"), favourite);
    WidgetUtils::setText(panel->findDescendant("treasure_text"), treasure);
    WidgetUtils::setText(panel->findDescendant("text"), text);
    const char* hearts[] = {"heart_001", "heart_001_002", "heart_001_003"};
    const int grade = TerraceScene::heartGrade(friendPoints);
    // Shows the heart whose position equals the grade and hides the others, which also clears the
    // heart of the creature shown before. Grade 1, for example, leaves only "heart_001_002"
    // visible.
    for (int g = 0; g < 3; ++g) WidgetUtils::setVisible(panel->findDescendant(hearts[g]), g == grade);
    // The arrows vanish at the ends of the book. With 30 creatures, card 1001 has no left button
    // and card 1030 no right one; this matches the checks in the two button handlers.
    WidgetUtils::setVisible(panel->findDescendant("button_left"), tag > EnumList::kBlubbyFirst);
    WidgetUtils::setVisible(panel->findDescendant("button_right"), tag < EnumList::blubbyTag(blubbyCount));
}

void BlubbyListScene::tapTreasure(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type) || !sender || !isTap()) return;
    // Turns the tag back into a position in the cached master rows: tag 4001 gives index 0, tag
    // 4003 gives index 2. The order of the cached rows must therefore be the order in which the
    // tags were handed out.
    const int index = EnumList::treasureId(sender->getTag()) - 1;
    Node* panel = cardPanel(kTreasureCardTag);
    TreasureDAO* treasures = TreasureDAO::getInstance();
    if (!panel || index < 0 || index >= static_cast<int>(treasures->cachedRows().size())) return;
    const Row row = treasures->cachedRows()[index];
    if (WidgetUtils::showUntrustedPicture(panel->findDescendant("Image_sample"), treasures->valueOf(row, "file_path")))
        panel->findDescendant("Image_sample")->setScale(0.6f);
    WidgetUtils::setText(panel->findDescendant("name_Text"), treasures->valueOf(row, "name"));
    WidgetUtils::setText(panel->findDescendant("Text"), treasures->valueOf(row, "description"));
    displayPopup(1);
}

// Finds a cell by counting the filled frames in list order, not by searching for the tag, and then
// writes the tag onto the panel it found. Tag 1003 is the third "useFrame", the left cell of the
// second row. Rows and frames must stay in creature order for this to hold.
Node* BlubbyListScene::findBlubbyPanel(const int& tag) {
    Node* list = scrollView();
    if (!list) return nullptr;
    int number = EnumList::kBlubbyFirst;
    for (Node* row : list->getChildren()) {
        if (row->getName() != "blubbyList") continue;
        for (Node* frame : row->getChildren()) {
            if (frame->getName() != "useFrame") continue;
            // The counter has to advance for every filled frame, matching or not, so the increment
            // sits inside the comparison.
            if (number++ != tag) continue;
            Node* panel = frame->getChildByName("panel");
            if (panel) panel->setTag(tag);
            return panel;
        }
    }
    return nullptr;
}

// --- paging -----------------------------------------------------------------------------------

void BlubbyListScene::onTouchNextButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    if (DataManager::getInstance()->selectedBlubbyId < EnumList::blubbyTag(blubbyCount)) turnPage(1);
}

void BlubbyListScene::onTouchPrevButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    // 1002 is the second creature and the lowest that has a predecessor; from 1001 there is
    // nowhere to go back to.
    if (DataManager::getInstance()->selectedBlubbyId >= 1002) turnPage(-1);
}

// Expects the caller to have checked that the neighbour exists. The selection moves on before the
// closing frames play, and only when they end is the next card filled and opened, so the old
// contents stay visible while the card closes.
void BlubbyListScene::turnPage(int step) {
    Node* layer = card(kBlubbyCardTag);
    Node* popup = layer ? layer->getChildByName("popup") : nullptr;
    // One turn at a time: a second swipe while the page turns would skip a creature.
    if (!popup || turning_) return;
    turning_ = true;
    const int next = DataManager::getInstance()->selectedBlubbyId + step;
    DataManager::getInstance()->selectedBlubbyId = next;
    BaseScene::playCsbAnimation("popup_picture.csb", popup, 30, 45, false, [this, layer, next] {
        turning_ = false;
        layer->setVisible(false);
        // The swipe that turned the page may have left a long finger path behind. tapBlubby asks
        // isTap(), so the path is cleared first, otherwise the next card could be refused as a
        // drag.
        touchDeltaX = touchDeltaY = 0;
        tapBlubby(findBlubbyPanel(next), TouchEventType::ended);
    });
}

// --- the album and sharing --------------------------------------------------------------------

void BlubbyListScene::onTouchAlbumButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    // Must be set before leaving, so that the album knows where to return. The selected creature
    // is left as it is, which lets its card reopen afterwards. The tap sound comes from leaveFor,
    // so it is not played here.
    DataManager::getInstance()->albumReturnScene = "BlubbyListScene";
    leaveFor(EnumList::kSceneAlbum);
}

void BlubbyListScene::onTouchTweetButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    shareTarget = 0;
    share();
}

void BlubbyListScene::onTouchFacebookButton(Node* sender, TouchEventType type) {
    if (!engine::isEnded(type)) return;
    tap();
    shareTarget = 1;
    share();
}

void BlubbyListScene::share() {
    // Builds a second copy of the card to draw from, so hiding buttons and showing the logo never
    // touches the card on the screen. The RefPtr keeps the copy alive until the method ends.
    engine::RefPtr<Node> shareCard(BaseScene::getCsbNode("popup_picture.csb", engine::Vec2()));
    Node* panel = shareCard ? shareCard->getChildByName("Panel") : nullptr;
    if (!panel) return;
    // The card as the player sees it, without a write or a change to the list; then its buttons go
    // and the game's logo shows (after the filling, which would show the paging buttons again).
    fillCard(panel, DataManager::getInstance()->selectedBlubbyId, nullptr);
    for (const char* name : {"button_album", "button_facebook", "button_twitter", "button_close", "button_right", "button_left"})
        WidgetUtils::setVisible(panel->getChildByName(name), false);
    WidgetUtils::setVisible(panel->getChildByName("logo"), true);

    const engine::Size size = panel->getParent()->getContentSize();
    engine::RefPtr<engine::RenderTarget> target(
        engine::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    if (!target) return;
    // The picture takes its size from the card's root node, and its origin is the panel's own zero
    // point in world coordinates, so the drawing starts at the panel's corner wherever the layout
    // puts it.
    target->setOrigin(panel->convertToWorldSpace(engine::Vec2()));
    ShareUtil::shareCard(target.get(), shareCard.get(), shareTarget, this, shareAlert);
}
