/*
 * Lists the shell gifts waiting for the player, two to a row, and lets them be taken one at a time
 * or all together. A local copy of the gift rows drives the display: the list is built from it,
 * and each row's button carries an index into it. After a successful take, the copy is read again
 * from UserShellDAO, the whole list is rebuilt and the terrace's shell counters are refreshed. A
 * failed take leaves both the copy and the list as they were. Closing brings the terrace's gift
 * notification and scrolling up to date.
 */
#include "terrace/ShellGetPopup.h"

#include "app/BaseScene.h"
#include "app/ExternalAdManager.h"
#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/BlubbyDAO.h"
#include "data/FoodDAO.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/ui/ScrollList.h"
#include "simulation/UserShellDAO.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/TerraceScene.h"
#include "terrace/WidgetUtils.h"

#include <algorithm>

using engine::Node;
using engine::TouchEventType;

namespace {

constexpr const char* kPopupFile = "popup_shellget.csb";
constexpr const char* kFrameFile = "popup_shellget_frame.csb";
constexpr float kBigToyThumbScale = 0.6f;   // big toys' thumbnails are drawn larger: shrink them to fit

// Column c of a gift row, as an integer (0 when the row is short).
int giftValue(const Row& gift, const char* column) {
    return UserShellDAO::getInstance()->intOf(gift, column);
}

} // namespace

ShellGetPopup* ShellGetPopup::create() { return engine::initialized(new ShellGetPopup()); }

bool ShellGetPopup::init() {
    if (!CommonPopup::init()) return false;
    setCSB(kPopupFile);
    Node* popup = getChildByName("popup");
    scrollList = popup ? dynamic_cast<engine::ScrollList*>(popup->findDescendant("scroll_back")) : nullptr;
    if (scrollList) scrollList->setClippingEnabled(true);
    // The copy must be filled before addPresentFrame(), which reads only this copy and never asks
    // the DAO for rows.
    gifts = UserShellDAO::getInstance()->cachedRows();
    addPresentFrame();
    return true;
}

// Rebuilds the list from scratch, so it can run again after every take. Gift c goes to row c / 2,
// even indexes in the left half and odd ones in the right. With 5 gifts, gift 4 sits in the left
// half of row 2 and that row's right half stays hidden.
void ShellGetPopup::addPresentFrame() {
    if (!scrollList) return;
    scrollList->removeAllChildren();
    innerHeight = kMinInnerHeight;

    // This frame is loaded only to learn the row height, because the inner height must be known
    // before addFrame() can place a row.
    Node* measure = BaseScene::getCsbNode(kFrameFile, engine::Vec2());
    const float h = measure ? measure->getContentSize().height : 0.0f;
    const int n = static_cast<int>(gifts.size());
    // Adding one before halving rounds up: 5 gifts need 3 rows, 4 need 2, and none need 0, which
    // leaves the minimum height.
    const float needed = h * static_cast<float>((n + 1) / 2);
    if (needed > kMinInnerHeight) innerHeight = needed;
    scrollList->setInnerContainerSize(engine::Size(scrollList->getContentSize().width, innerHeight));

    for (int c = 0; c < n; ++c) {
        // The even gift creates the row and the odd one finds it by tag, so the loop must run in
        // ascending order. If a frame fails to load, both halves come out null and setShellInfo()
        // skips them.
        Node* row = c % 2 == 0 ? addFrame(c / 2) : scrollList->getChildByTag(c / 2);
        Node* half = row ? row->getChildByName(c % 2 == 0 ? "contents_0" : "contents_1") : nullptr;
        const Row& gift = gifts[c];
        setShellInfo(half, giftValue(gift, "blubby_id"), giftValue(gift, "toy_id"), giftValue(gift, "shell_num"),
                     giftValue(gift, "shell_type"), c);
    }
    scrollList->jumpToTop();

    // An empty list says so in one line.
    Node* popup = getChildByName("popup");
    Node* panel = popup ? popup->findDescendant("Panel") : nullptr;
    if (panel) WidgetUtils::setVisible(panel->getChildByName("empty_text"), n == 0);

    // "all_get" is drawn above the list.
    Node* allGet = panel ? panel->findDescendant("all_get") : nullptr;
    if (!allGet) return;
    WidgetUtils::bind(allGet, [this](Node* sender, TouchEventType type) { tapGetAllShellButton(sender, type); });
    int top = allGet->getLocalZOrder();
    for (Node* child : panel->getChildren()) top = std::max(top, child->getLocalZOrder());
    if (allGet->getParent() == panel) {
        allGet->setLocalZOrder(top);
    } else {
        // Removing the button drops its parent's reference; this one keeps it alive until the
        // panel holds it. Later rebuilds find it directly under the panel and only set its order.
        engine::RefPtr<Node> keep(allGet);
        allGet->removeFromParent(false);
        panel->addChild(allGet, top);
    }
}

// Rows hang from the top: the anchor is the upper left corner and y counts down from innerHeight.
// With an inner height of 600 and rows 200 high, rows 0, 1 and 2 have their tops at 600, 400 and
// 200. innerHeight must therefore be final before the first call.
Node* ShellGetPopup::addFrame(int row) {
    Node* frame = BaseScene::getCsbNode(kFrameFile, engine::Vec2());
    if (!frame) return nullptr;
    const float h = frame->getContentSize().height;
    frame->setScaleY(1.0f);
    frame->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    frame->setPosition(0.0f, innerHeight - h * static_cast<float>(row));
    for (const char* halfName : {"contents_0", "contents_1"})
        if (Node* half = frame->getChildByName(halfName)) half->setVisible(false);
    scrollList->addChild(frame, 0, row);
    return frame;
}

void ShellGetPopup::setShellInfo(Node* half, const int& blubbyTag, const int& toyOrFoodTag, const int& shellNum,
                                 const int& shellType, const int& index) {
    if (!half) return;
    half->setVisible(true);
    WidgetUtils::setText(half->findDescendant("number"), std::to_string(shellNum));

    // A creature that newer master data no longer has is listed without name and picture.
    BlubbyDAO* blubbies = BlubbyDAO::getInstance();
    const Row creature = blubbies->getDataByCondition({"id"}, {std::to_string(EnumList::blubbyId(blubbyTag))});
    WidgetUtils::setText(half->findDescendant("name_text"), blubbies->valueOf(creature, "name"));
    Node* chara = half->findDescendant("chara");
    const std::string charaFile = blubbies->valueOf(creature, "file_path");
    if (chara) chara->setVisible(!charaFile.empty() && WidgetUtils::showUntrustedPicture(chara, "thumb_blubby" + charaFile + ".png"));

    Node* toy = half->findDescendant("toy");
    bool shown = false;
    if (EnumList::isToyTag(toyOrFoodTag)) {
        ToyDAO* toys = ToyDAO::getInstance();
        const std::string thumbnail = toys->valueOf(toys->getDataByCondition({"toy_tag"}, {std::to_string(toyOrFoodTag)}), "thumbnail");
        shown = !thumbnail.empty() && WidgetUtils::showUntrustedPicture(toy, thumbnail);
        // The factor multiplies the current scale, which works because every rebuild loads fresh
        // frames; a second call on the same node would shrink it to 0.36.
        if (toy && BaseScene::isBigImageToy(toyOrFoodTag)) toy->setScale(toy->getScale() * kBigToyThumbScale);
    } else {
        FoodDAO* foods = FoodDAO::getInstance();
        const std::string id = foods->valueOf(foods->getDataByCondition({"food_tag"}, {std::to_string(toyOrFoodTag)}), "id");
        shown = !id.empty() && WidgetUtils::showPicture(toy, "img/thumb_food" + id + ".png");
    }
    if (toy) toy->setVisible(shown);

    if (Node* normal = half->findDescendant("shell_normal")) normal->setVisible(shellType == 0);
    if (Node* gold = half->findDescendant("shell_gold")) gold->setVisible(shellType != 0);

    if (Node* get = half->findDescendant("button_get")) {
        // The tag is the gift's position in the local copy, not its database id, so it holds only
        // until the copy is replaced; the rebuild that follows assigns new tags.
        get->setTag(index);
        WidgetUtils::bind(get, [this](Node* sender, TouchEventType type) { tapGetShellButton(sender, type); });
    }
}

void ShellGetPopup::updateUserShellNum() {
    TerraceScene* terrace = TerraceScene::getRunningTerrace();
    if (!terrace) return;
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const Row row = status->getDataById(1);
    terrace->setNomalShellNum(status->intOf(row, "normal_shell"));
    terrace->setGoldShellNum(status->intOf(row, "gold_shell"));
}

void ShellGetPopup::tapGetShellButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended || !sender) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // Blocks a second tap while the gift is being taken. Only the failure path enables the button
    // again, since success discards it with its row.
    WidgetUtils::setTouchable(sender, false);
    const int index = sender->getTag();
    if (index < 0 || index >= static_cast<int>(gifts.size())) return;
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->getOneShell(shells->intOf(gifts[index], "id")) != 0) {   // nothing changed: the gift stays to be taken
        WidgetUtils::setTouchable(sender, true);
        SaveUnit::tellNotSaved();
        return;
    }
    // The copy is renewed before the rebuild so that the new tags match it. The rebuild removes
    // the row holding sender, so sender must not be used afterwards.
    gifts = shells->cachedRows();
    addPresentFrame();
    updateUserShellNum();
}

void ShellGetPopup::tapGetAllShellButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->getAllShell() != 0) {   // nothing changed: the gifts stay to be taken
        SaveUnit::tellNotSaved();
        return;
    }
    updateUserShellNum();
    gifts = shells->cachedRows();
    addPresentFrame();
    if (TerraceScene* terrace = TerraceScene::getRunningTerrace()) terrace->setShellNotification(false);
}

// Only hiding the popup waits for the closing frames; the terrace is updated at once, while they
// still play.
void ShellGetPopup::close(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    if (Node* popup = getChildByName("popup"))
        BaseScene::playCsbAnimation(kPopupFile, popup, 30, 50, false, [this] { hidden(); });
    TerraceScene* terrace = TerraceScene::getRunningTerrace();
    if (!terrace) return;
    // Gifts are counted afresh here because taking the last one singly does not clear the
    // notification. The interstitial is requested only when none remain.
    const bool giftsLeft = UserShellDAO::getInstance()->countAllData() > 0;
    terrace->setShellNotification(giftsLeft);
    if (!giftsLeft) ExternalAdManager::getInstance()->showInerstitial();
    // Scrolling comes back only on an expanded terrace; at level 0 this call leaves the view's
    // touch listener off.
    if (terrace->scrollView) terrace->scrollView->setTouchEnabled(TerraceScene::expansionLevel() > 0);
}
