// The expansion tab: the next terrace expansion level with its picture, its price in gold
// shells and the button that buys it; and the legal-notice page.

#include "shop/ShopScene.h"

#include "app/BaseScene.h"
#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/Settings.h"
#include "data/ExpandionDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "platform/NativeLauncher.h"
#include "terrace/WidgetUtils.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Puts the expansion frame into the shop's list, fills it from the player's status row and the
// expansion table, and sells the next level. addExpansion builds and binds the frame once;
// updateExpansion redraws it then and on each path through a purchase. A tap goes through
// tapExpansion to buyItem, and buyExpansion does the check, the write and the check of the result.
// The level is read from the status row each time it is needed and not kept in a field, so the
// frame follows what was stored.
constexpr const char* kExpansionFile = "shop_expansion_frame.csb";
constexpr int kHighestLevel = 4;
constexpr const char* kLegalNoticeSetting = "legal_notice_address";
constexpr const char* kLegalNoticeDefault = "https://zururiva.example.com/legal-notice";
const Size kNameArea(500, 20);

// Asks the DAO again on each call; buyExpansion depends on this to see the level change between
// its two readings.
int expansionLevel() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    return status->intOf(status->getDataById(1), "expansion_level");
}

} // namespace

void ShopScene::addExpansion() {
    engine::ScrollList* list = scrollView();
    if (!list) return;
    Node* frame = BaseScene::getCsbNode(kExpansionFile, Vec2());
    if (!frame) return;
    // updateExpansion and showTab find the frame by this name, so it must stay the same in all
    // three places.
    frame->setName("shopExpansion");
    frame->setAnchorPoint(Vec2(0.5f, 1.0f));
    frame->setPosition(list->getContentSize().width * 0.5f, frame->getContentSize().height);
    // Stretches the frame so that its background is as wide as the list: a background of 320 in a
    // list of 640 gives a scale of 2. The width test prevents a division by zero.
    if (Node* back = frame->getChildByName("expansion_frame"))
        if (back->getContentSize().width > 0) frame->setScale(list->getContentSize().width / back->getContentSize().width);
    list->addChild(frame);
    frame->setVisible(false);

    WidgetUtils::bind(frame->getChildByName("expansion_button"), [this](Node* s, TouchEventType t) { tapExpansion(s, t); });
    WidgetUtils::bind(frame->getChildByName("Android_button"), [this](Node* s, TouchEventType t) { tapRule(s, t); });
    if (Node* ios = frame->getChildByName("iOS_button"))
        WidgetUtils::bind(ios->getChildByName("rure_button"), [this](Node* s, TouchEventType t) { tapRule(s, t); });
    updateExpansion();   // the list's size is the item tab's, set once the list is full
}

// The frame offers the level after the player's; at the highest level it shows that level,
// without price or button, and reads no row beyond the master data's last.
void ShopScene::updateExpansion() {
    engine::ScrollList* list = scrollView();
    Node* frame = list ? list->getChildByName("shopExpansion") : nullptr;
    if (!frame) return;
    const int level = expansionLevel();
    const bool highest = level >= kHighestLevel;
    ExpandionDAO* expansions = ExpandionDAO::getInstance();
    // At level 2 this reads row 3; at level 4 it reads row 4 again, not row 5.
    const Row row = expansions->getDataById(highest ? kHighestLevel : level + 1);
    const bool known = !SQLiteDAO::isMissing(row);
    // selectedTag is shared with the item panels; without a row it becomes 0, so no old level's id
    // stays behind.
    selectedTag = known ? expansions->intOf(row, "id") : 0;

    WidgetUtils::setText(frame->getChildByName("number"), known ? expansions->valueOf(row, "price") : "");
    Node* picture = frame->getChildByName("back_lv1_img");
    const std::string file = known ? expansions->valueOf(row, "file_path") : "";
    // The test for an empty name comes first, because "img/" in front of it would otherwise make a
    // path out of nothing. The picture is also hidden when the file can't be shown.
    if (picture) picture->setVisible(!file.empty() && WidgetUtils::showUntrustedPicture(picture, "img/" + file));
    if (auto* name = dynamic_cast<engine::Text*>(frame->getChildByName("name"))) name->setTextAreaSize(kNameArea);
    WidgetUtils::setText(frame->getChildByName("name"), known ? expansions->valueOf(row, "name") : "");
    WidgetUtils::setText(frame->getChildByName("text"), known ? expansions->valueOf(row, "description") : "");

    const bool buyable = UserStatusDAO::getInstance()->isExpansionPurchable();   // below level 4, gold enough
    if (auto* button = dynamic_cast<engine::Widget*>(frame->getChildByName("expansion_button"))) {
        button->setTouchEnabled(buyable);
        button->setBright(buyable);
    }
    for (const char* name : {"number", "expansion_shell", "expansion_line", "expansion_button"})
        if (Node* n = frame->getChildByName(name)) n->setVisible(!highest);
    if (Node* ios = frame->getChildByName("iOS_button")) ios->setVisible(false);
}

// The ended phase alone is not enough: tapCounts also turns away a finger that was dragging the
// list.
void ShopScene::tapExpansion(Node* sender, TouchEventType type) {
    if (!tapCounts(sender, type) || sender->getName() != "expansion_button") return;
    buyItem(sender, TouchEventType::ended);
}

void ShopScene::buyExpansion() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    if (!status->isExpansionPurchable()) {
        updateExpansion();   // nothing written; the button shows what the player can do
        return;
    }
    // Must be read before the purchase: with 2 here, only a stored 3 afterwards counts as bought,
    // and a level that is still 2 is reported as not saved.
    const int before = expansionLevel();
    status->PurchaseExpansion();
    const bool raised = expansionLevel() == before + 1;   // what the file holds now
    if (!raised) SaveUnit::tellNotSaved();
    // Balances and frame are redrawn from the stored row whether or not the write succeeded; only
    // the popups below depend on success.
    updateShellNum();
    updateExpansion();
    if (!raised) return;
    closePopup(kToyDescriptionPopup);
    showPopupLater(kExpansionDoneTag, true);
}

void ShopScene::tapRule(Node*, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    NativeLauncher::launchBrowser(Settings::getInstance().get(kLegalNoticeSetting, kLegalNoticeDefault).c_str());
}
