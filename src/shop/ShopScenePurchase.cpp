// Tapping an item opens its purchase popup; its buy button pays and records the item. Each
// purchase checks again right before it writes, writes in one go, and the screen changes only
// after the file holds the purchase.

#include "shop/ShopScene.h"

#include "app/BaseScene.h"
#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/FoodDAO.h"
#include "data/ToyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserToyDAO.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Widget.h"
#include "shop/ShellExchange.h"
#include "simulation/DataManager.h"
#include "terrace/WidgetUtils.h"

using engine::Node;

namespace {

constexpr float kBigToyBuyScale = 0.6f, kToyBuyScale = 1.0f;
constexpr float kBigToyDescriptionScale = 0.66f, kToyDescriptionScale = 1.1f;
// This feeds only the preview in tapFood. What is really added is decided by purchaseFood, so a
// new serving count there has to be repeated here, or the popup promises a wrong number.
constexpr int kFoodWithThreeServings = 2;   // buying food 2 adds three servings, any other one

// Kind 0 reads the normal shells and any other value the gold ones. The row with id 1 is asked for
// on every call, and it is the same row buyExchange updates. Passing the opposite kind gives the
// balance an exchange pays into, which tapShell uses.
int balanceOf(int priceKind) {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    return status->intOf(status->getDataById(1), priceKind != 0 ? "gold_shell" : "normal_shell");
}

// The icon of the shell that pays shows, the other one hides.
void showPriceKind(Node* panel, int priceKind) {
    if (Node* gold = panel->findDescendant("gold_shell")) gold->setVisible(priceKind != 0);
    if (Node* normal = panel->findDescendant("nomal_shell")) normal->setVisible(priceKind == 0);
}

// A buy button takes touches and looks bright only while the player can pay.
void enableWhenAffordable(Node* button, int balance, int price) {
    // A node that is missing or is no Widget is passed over. The cast of a null pointer gives
    // null, so callers may hand over a failed lookup unchecked.
    auto* widget = dynamic_cast<engine::Widget*>(button);
    if (!widget) return;
    // A balance equal to the price is enough: 30 shells for a price of 30 leave 0. With 29 the
    // result is -1 and the button goes dark. A negative price would pass the first test (10 - -5 =
    // 15), so the second one refuses it.
    const bool affordable = balance - price >= 0 && price >= 0;
    widget->setTouchEnabled(affordable);
    widget->setBright(affordable);
}

// With an empty file name the node keeps the picture it had, but the scale is still applied. Names
// that reach this helper come from the toy and food tables, while tapShell shows the image of its
// offer through WidgetUtils directly.
void showPicture(Node* node, const std::string& file, float scale) {
    if (!node) return;
    if (!file.empty()) WidgetUtils::showUntrustedPicture(node, file);
    node->setScale(scale);
}

// A purchase's write: true when it landed; otherwise the player is told nothing was saved.
bool saved(int result) {
    if (result == 0) return true;
    SaveUnit::tellNotSaved();
    return false;
}

// Callers pass an id minus one, so id 1 is row 0; this holds only while the cached rows lie in id
// order without gaps. An index out of range gives a row of one empty text, which tapToy and
// tapFood test for with isMissing. The row is a copy, so it stays valid if the cached rows change.
Row rowAt(SQLiteDAO* dao, int index) {
    const std::vector<Row>& rows = dao->cachedRows();
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : Row{""};
}

} // namespace

// The three item handlers ask this before they touch selectedTag, so a scroll that starts on an
// item leaves the earlier selection alone. The check for a null sender is what lets them call
// getTag() afterwards.
bool ShopScene::tapCounts(Node* sender, TouchEventType type) const {
    // Drags are the list's own: it takes a finger that moves more than 10 points from the item.
    return type == TouchEventType::ended && sender && isTap();
}

// --- taps -------------------------------------------------------------------------------------

void ShopScene::tapToy(Node* sender, TouchEventType type) {
    if (!tapCounts(sender, type)) return;
    // The popup's buy button does not say which item it stands for: buyItem and markingBuyItem
    // read this tag later. It therefore has to be set before the popup opens.
    selectedTag = sender->getTag();
    ToyDAO* toys = ToyDAO::getInstance();
    const Row toy = rowAt(toys, EnumList::toyId(selectedTag) - 1);
    if (SQLiteDAO::isMissing(toy)) return;
    const int priceKind = toys->intOf(toy, "price_kind"), price = toys->intOf(toy, "price");
    const bool big = BaseScene::isBigImageToy(selectedTag);

    // Either branch fills its panel before displayPopup, so the popup never appears with the texts
    // of the item tapped before. A panel that is missing ends the tap with no popup.
    if (UserToyDAO::getInstance()->isPurchasableToy(EnumList::toyId(selectedTag))) {
        Node* panel = popupPanel(kBuyToyTag);
        if (!panel) return;
        fillToyPurchasePopup(panel, toy);
        showPicture(panel->findDescendant("sample_img"), toys->valueOf(toy, "thumbnail"), big ? kBigToyBuyScale : kToyBuyScale);
        enableWhenAffordable(panel->findDescendant("button_buy"), balanceOf(priceKind), price);
        displayPopup(kToyPopup);
        showPreview(priceKind, price);
        return;
    }
    // Owned already, or too dear: what it is, nothing to buy.
    Node* panel = popupPanel(kDescriptionToyTag);
    if (!panel) return;
    showPicture(panel->findDescendant("sample_img"), toys->valueOf(toy, "thumbnail"),
                big ? kBigToyDescriptionScale : kToyDescriptionScale);
    WidgetUtils::setText(panel->findDescendant("name_text"), toys->valueOf(toy, "name"));
    WidgetUtils::setText(panel->findDescendant("text"), toys->valueOf(toy, "description"));
    displayPopup(kToyDescriptionPopup);
}

// Sets only what the toy's row decides by itself. The picture's scale needs the tag and the
// button's state needs the balance, so tapToy handles both.
void ShopScene::fillToyPurchasePopup(Node* panel, const Row& toy) {
    ToyDAO* toys = ToyDAO::getInstance();
    showPriceKind(panel, toys->intOf(toy, "price_kind"));
    WidgetUtils::setText(panel->findDescendant("name_text"), toys->valueOf(toy, "name"));
    WidgetUtils::setText(panel->findDescendant("text"), toys->valueOf(toy, "description"));
    WidgetUtils::setText(panel->findDescendant("BitmapFontLabel_1"), std::to_string(toys->intOf(toy, "price")));
}

void ShopScene::tapFood(Node* sender, TouchEventType type) {
    if (!tapCounts(sender, type)) return;
    selectedTag = sender->getTag();
    const int index = EnumList::foodId(selectedTag) - 1;
    FoodDAO* foods = FoodDAO::getInstance();
    const Row food = rowAt(foods, index);
    if (SQLiteDAO::isMissing(food)) return;
    Node* panel = popupPanel(kBuyFoodTag);
    if (!panel) return;
    const int priceKind = foods->intOf(food, "price_kind"), price = foods->intOf(food, "price");
    showPriceKind(panel, priceKind);
    const std::string file = foods->valueOf(food, "file_path");
    // An empty file_path is passed on as an empty name instead of becoming "img/thumb_.png", so
    // showPicture leaves the picture alone. A path of "cake" becomes "img/thumb_cake.png".
    showPicture(panel->findDescendant("sample_img"), file.empty() ? "" : "img/thumb_" + file + ".png", 1.0f);
    WidgetUtils::setText(panel->findDescendant("name_text"), foods->valueOf(food, "name"));
    WidgetUtils::setText(panel->findDescendant("text"), foods->valueOf(food, "description"));
    WidgetUtils::setText(panel->findDescendant("BitmapFontLabel_1"), std::to_string(price));
    UserFoodDAO* held = UserFoodDAO::getInstance();
    const int have = held->intOf(held->getDataById(EnumList::foodId(selectedTag)), "have_num");
    WidgetUtils::setText(panel->findDescendant("number_001"), std::to_string(have));
    // With 4 servings held, food 2 previews 4 -> 7 and any other food 4 -> 5.
    WidgetUtils::setText(panel->findDescendant("number_002"),
                         std::to_string(have + (EnumList::foodId(selectedTag) == kFoodWithThreeServings ? 3 : 1)));
    enableWhenAffordable(panel->findDescendant("button_buy"), balanceOf(priceKind), price);
    displayPopup(kFoodPopup);
    showPreview(priceKind, price);
}

void ShopScene::tapShell(Node* sender, TouchEventType type) {
    if (!tapCounts(sender, type)) return;
    selectedTag = sender->getTag();
    const ShellExchange* offer = ShellExchange::byTag(selectedTag);
    Node* panel = popupPanel(kBuyShellTag);
    if (!offer || !panel) return;
    WidgetUtils::setText(panel->findDescendant("name_text"), offer->label);
    WidgetUtils::setText(panel->findDescendant("text"), offer->popupText);
    WidgetUtils::setText(panel->findDescendant("BitmapFontLabel_1"), std::to_string(offer->price));
    WidgetUtils::showPicture(panel->findDescendant("sample_img"), offer->image);
    // The icons of what is paid and of what is received on both sides of "now -> after".
    const bool paysNormal = offer->priceKind == 0;
    // Both loops write shown as well as hidden, because the panel may still carry the icons of an
    // offer that pays the other way round.
    for (const char* name : {"nomal_shell", "shell_gold_left", "shell_gold_right"})
        if (Node* n = panel->findDescendant(name)) n->setVisible(paysNormal);
    for (const char* name : {"gold_shell", "shell_normal_left", "shell_normal_right"})
        if (Node* n = panel->findDescendant(name)) n->setVisible(!paysNormal);
    // The preview counts the shells received, hence the balance of the kind that is not paid.
    // Holding 12 gold shells, an offer that pays normal ones and gives 5 shows 12 -> 17. The
    // button below tests the paying balance instead.
    const int received = balanceOf(paysNormal ? 1 : 0);
    WidgetUtils::setText(panel->findDescendant("number_001"), std::to_string(received));
    WidgetUtils::setText(panel->findDescendant("number_002"), std::to_string(received + offer->receives));
    enableWhenAffordable(panel->findDescendant("button_buy"), balanceOf(offer->priceKind), offer->price);
    displayPopup(kExchangePopup);
    showPreview(offer->priceKind, offer->price);
}

// --- buying -----------------------------------------------------------------------------------

void ShopScene::buyItem(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    WidgetUtils::setTouchable(sender, false);   // no second purchase from one popup
    SoundManager::getInstance()->playSE(SoundManager::kRegister);
    // The tab is tested first because selectedTag may still hold an item tapped on another tab. On
    // tab 0 the tag picks the purchase, and a tag in none of the ranges buys nothing.
    if (tabMode != 0) {
        buyExpansion();
    } else if (EnumList::isToyTag(selectedTag)) {
        buyToy(selectedTag);
    } else if (EnumList::isFoodTag(selectedTag)) {
        buyFood(selectedTag);
    } else if (selectedTag >= 5000 && selectedTag <= 5999) {
        buyExchange(selectedTag);
    }
}

void ShopScene::buyToy(int tag) {
    UserToyDAO* toys = UserToyDAO::getInstance();
    const int id = EnumList::toyId(tag);
    // The order matters: a toy that is no longer purchasable is never written and brings no "not
    // saved" message, which is kept for writes that failed. The shell display and the popup are
    // handled in both cases.
    const bool paid = toys->isPurchasableToy(id) && saved(toys->purchaseToy(id));
    updateShellNum();
    closePopup(kToyPopup);
    if (!paid) return;   // nothing was bought: no mark, no way to the placing screen
    markingBuyItem();
    // This takes the tag, not the id computed above; the two are different numbers.
    DataManager::getInstance()->selectedToyId = tag;
    showPopupLater(kToPutItemTag, false);
}

void ShopScene::buyFood(int tag) {
    UserFoodDAO* foods = UserFoodDAO::getInstance();
    const int id = EnumList::foodId(tag);
    // Same order of check and write as in buyToy. Only the follow-up popup depends on the result,
    // as food can be bought again and its cell gets no mark.
    const bool paid = foods->isPurchasableFood(id) && saved(foods->purchaseFood(id));
    updateShellNum();
    closePopup(kFoodPopup);
    if (paid) showPopupLater(kToPutFoodTag, false);
}

// Both balances change in one update, and only when the paying one still covers the price.
void ShopScene::buyExchange(int tag) {
    const ShellExchange* offer = ShellExchange::byTag(tag);
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const Row row = status->getDataById(1);
    const int normal = status->intOf(row, "normal_shell"), gold = status->intOf(row, "gold_shell");
    // An unknown tag or too small a balance writes nothing and shows no message; the popup just
    // closes.
    if (offer && (offer->priceKind == 0 ? normal : gold) >= offer->price) {
        // Paying 100 normal shells for 10 gold ones with 250 and 3 in hand gives 150 and 13. For
        // the other kind the signs swap.
        const int newNormal = offer->priceKind == 0 ? normal - offer->price : normal + offer->receives;
        const int newGold = offer->priceKind == 0 ? gold + offer->receives : gold - offer->price;
        // Called for its message alone, since nothing after it depends on whether the write
        // landed.
        saved(status->updateData(
            "normal_shell = " + std::to_string(newNormal) + ", gold_shell = " + std::to_string(newGold), "id = 1"));
    }
    updateShellNum();
    closePopup(kExchangePopup);
}

// Finds the bought toy's cell by selectedTag and shows its mark in place, so the list need not be
// rebuilt. It must run before another tap changes the tag.
void ShopScene::markingBuyItem() {
    engine::ScrollList* list = scrollView();
    if (!list) return;
    engine::OptionalLookup emptyCellsHaveNoFrame;
    for (Node* row : list->getChildren()) {
        if (row->getName() != "shopToy") continue;
        for (Node* contents : row->getChildren()) {
            const std::string& name = contents->getName();
            if (name != "contents_0" && name != "contents_1" && name != "contents_2") continue;
            Node* frame = contents->getChildByName("useFrame");
            Node* panel = frame ? frame->getChildByName("panel") : nullptr;
            // A cell without a frame leaves panel null and is skipped like one with another tag.
            if (!panel || panel->getTag() != selectedTag) continue;
            if (Node* mark = contents->getChildByName("mark_zumi")) mark->setVisible(true);
            return;
        }
    }
}
