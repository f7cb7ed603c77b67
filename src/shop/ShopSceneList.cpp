// The shop's list: toy rows of three cells, food and exchange rows of two, their section
// headers, the expansion frame, and the two tabs that show one or the other.
//
// Heights are measured on freshly loaded rows; positions count upwards from the bottom of the
// list's content: the toys at the bottom, then the toy header, the foods, the food header, the
// exchanges and their header at the top.

#include "shop/ShopScene.h"

#include "app/BaseScene.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/FoodDAO.h"
#include "data/ToyDAO.h"
#include "data/UserToyDAO.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Widget.h"
#include "shop/ShellExchange.h"
#include "terrace/WidgetUtils.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Builds the shop's scrolling list from the toy table, the food table and the exchange offers, and
// switches it between its two tabs. addObject runs the builders; each works out its own starting
// height from toyCount, foodCount and the measured row heights, so both counts must be set before.
// settingScrollView adds up the same heights for the inner size, which means a change to the
// stacking has to be made in both places. A filled cell gets a touch panel whose tag carries the
// item to the tap handlers, and the tabs pick out rows by node name.
constexpr const char* kToyRowFile = "shop_item_toy_frame.csb";
constexpr const char* kWideRowFile = "shop_item_food_frame.csb";
constexpr const char* kToyHeaderFile = "shop_header_item.csb";
constexpr const char* kFoodHeaderFile = "shop_header_food.csb";
constexpr const char* kExchangeHeaderFile = "shop_header_exchange.csb";
constexpr const char* kExpansionFile = "shop_expansion_frame.csb";
constexpr float kBigFoodScale = 0.8f;        // the big tin's picture is drawn smaller
constexpr int kBigFoodTag = EnumList::kFood3;
constexpr float kExchangeImageScale = 0.63f;
constexpr float kBigToyScale = 0.6f;         // big toys have bigger pictures

// Division rounded up, so a part-filled row counts as a whole one: 7 toys by 3 give 9 / 3 = 3
// rows, 6 give 8 / 3 = 2, and 0 give 2 / 3 = 0.
int rowsFor(int items, int perRow) { return (items + perRow - 1) / perRow; }

// The names of the cell's parts that a filled cell shows, an empty one hides.
void hideEmptyCell(Node* cell, bool toy) {
    if (!cell) return;
    std::vector<const char*> parts = {"item_nomal_frame", "item_gold_frame", "number_001", "Text"};
    if (toy) {
        parts.push_back("mark_zumi");
        parts.push_back("sample_img");
    }
    // Both frames are in the list, since an empty cell has no price kind to choose between them.
    // The search goes through all descendants because parts can lie deeper than the cell's direct
    // children.
    for (const char* name : parts)
        if (Node* n = cell->findDescendant(name)) n->setVisible(false);
}

// Shows the cell's frame of the price's kind as "useFrame", with a transparent panel over it
// tagged with the item; returns the panel.
engine::Layout* fillCell(Node* cell, const std::string& visibleFrame, const std::string& hiddenFrame, int tag,
                         const WidgetUtils::Handler& handler) {
    if (Node* hidden = cell->getChildByName(hiddenFrame)) hidden->setVisible(false);
    Node* frame = cell->getChildByName(visibleFrame);
    if (!frame) return nullptr;
    frame->setVisible(true);
    // From here on the frame answers to one name whatever the price kind. A second call with the
    // same frame names would no longer find it and would return null above.
    frame->setName("useFrame");
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(frame->getContentSize());
    // Anchor and position at the lower left corner, with the frame's own size, make the touch area
    // cover the frame exactly.
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(0, 0);
    panel->setTouchEnabled(true);
    panel->setName("panel");
    panel->setTag(tag);
    WidgetUtils::bind(panel, handler);
    frame->addChild(panel);
    return panel;
}

// A picture named by downloaded data: shown only when it resolves inside the resource roots.
void showNamedPicture(Node* node, const std::string& file) {
    // With an empty name the node keeps the picture it already has.
    if (node && !file.empty()) WidgetUtils::showUntrustedPicture(node, file);
}

} // namespace

// The builders and settingScrollView take their heights from this one source, so the rows and the
// inner size agree.
float ShopScene::rowHeight(const std::string& file) { return rowHeights_.of(file); }

// Columns count from 0, and a price kind other than 0 means gold: column 1 with kind 1 gives
// "contents_1", shows "item_gold_frame" and hides "item_nomal_frame".
void ShopScene::getFrameFilePath(int column, int priceKind, std::string& visibleFrame, std::string& hiddenFrame,
                                 std::string& contentsName) {
    contentsName = "contents_" + std::to_string(column);
    visibleFrame = priceKind == 0 ? "item_nomal_frame" : "item_gold_frame";
    hiddenFrame = priceKind == 0 ? "item_gold_frame" : "item_nomal_frame";
}

// The order of the calls does not move anything, because no builder uses a position left by
// another.
void ShopScene::addObject() {
    addToy();
    addExpansion();
    addFood();
    addShell();
}

void ShopScene::addToy() {
    engine::ScrollList* list = scrollView();
    if (!list) return;
    ToyDAO* toys = ToyDAO::getInstance();
    const std::vector<Row> rows = toys->cachedRows();   // ascending id
    UserToyDAO* owned = UserToyDAO::getInstance();
    const float ht = rowHeight(kToyRowFile);
    const int rt = rowsFor(toyCount, 3);

    for (int r = 0; r < rt; ++r) {
        // Heights grow upwards, so the row index is turned round to put the first toys on top:
        // with 3 rows, row 0 stands at 2 * ht and row 2 at 0.
        Node* line = BaseScene::getCsbNode(kToyRowFile, Vec2(0, ht * (rt - 1 - r)));
        if (!line) return;
        line->setName("shopToy");
        line->setAnchorPoint(Vec2(0, 0));
        list->addChild(line);
        for (int c = 0; c < 3; ++c) {
            const int k = 3 * r + c;
            // toyCount sets the number of rows, while the second test guards the index: if the
            // cached table is shorter than the count, the cell is emptied and nothing past the end
            // is read. With 7 toys the last row shows toy 6 and hides cells 7 and 8.
            const bool filled = k < toyCount && k < static_cast<int>(rows.size());
            const Row toy = filled ? rows[static_cast<size_t>(k)] : Row();
            std::string visible, hidden, contents;
            // An empty cell passes kind 0 only to get the name of its column; the frame names are
            // not used for it.
            getFrameFilePath(c, filled ? toys->intOf(toy, "price_kind") : 0, visible, hidden, contents);
            Node* cell = line->getChildByName(contents);
            if (!cell) continue;
            if (!filled) {
                hideEmptyCell(cell, true);
                continue;
            }
            const int tag = toys->intOf(toy, "toy_tag");
            fillCell(cell, visible, hidden, tag, [this](Node* s, TouchEventType t) { tapToy(s, t); });
            if (Node* picture = cell->findDescendant("sample_img")) {
                showNamedPicture(picture, toys->valueOf(toy, "thumbnail"));
                // Multiplies the scale the picture has at this point, so it has to follow the call
                // that shows the picture.
                if (BaseScene::isBigImageToy(tag)) picture->setScale(picture->getScale() * kBigToyScale);
            }
            WidgetUtils::setText(cell->getChildByName("number_001"), toys->valueOf(toy, "price"));
            WidgetUtils::setText(cell->getChildByName("Text"), toys->valueOf(toy, "name"));
            // One stored row for this toy is enough to show the mark; the count itself does not
            // matter.
            if (Node* mark = cell->getChildByName("mark_zumi"))
                mark->setVisible(owned->countDataByCondition({"toy_id"}, {std::to_string(tag)}) > 0);
        }
    }
    if (Node* header = BaseScene::getCsbNode(kToyHeaderFile, Vec2(list->getContentSize().width * 0.5f, ht * rt))) {
        header->setAnchorPoint(Vec2(0.5f, 0));
        list->addChild(header);
    }
}

void ShopScene::addFood() {
    engine::ScrollList* list = scrollView();
    if (!list) return;
    FoodDAO* foods = FoodDAO::getInstance();
    const std::vector<Row> rows = foods->cachedRows();
    const float ht = rowHeight(kToyRowFile), hf = rowHeight(kWideRowFile), hi = rowHeight(kToyHeaderFile);
    // The foods start above the toy rows and the toy header: 7 toys in rows of 200 with a header
    // of 40 give 3 * 200 + 40 = 640.
    const float base = ht * rowsFor(toyCount, 3) + hi;
    const int rf = rowsFor(foodCount, 2);

    for (int i = 0; i < rf; ++i) {
        // Unlike the toys, these rows are not turned round: row 0 is the lowest, and later foods
        // stand higher.
        Node* line = BaseScene::getCsbNode(kWideRowFile, Vec2(0, base + hf * i));
        if (!line) return;
        line->setName("shopFood");
        line->setAnchorPoint(Vec2(0, 0));
        list->addChild(line);
        for (int c = 0; c < 2; ++c) {
            // With 5 foods on sale and 6 rows in the table, the third line holds cells 4 and 5:
            // cell 4 shows rows[5], and cell 5 fails the test and is hidden.
            const int k = 2 * i + c;
            // the first food is never on sale: cell k shows the food after it
            const bool filled = k + 1 <= foodCount && k + 1 < static_cast<int>(rows.size());
            const Row food = filled ? rows[static_cast<size_t>(k + 1)] : Row();
            std::string visible, hidden, contents;
            getFrameFilePath(c, filled ? foods->intOf(food, "price_kind") : 0, visible, hidden, contents);
            Node* cell = line->getChildByName(contents);
            if (!cell) continue;
            if (!filled) {
                hideEmptyCell(cell, false);
                continue;
            }
            const int tag = foods->intOf(food, "food_tag");
            fillCell(cell, visible, hidden, tag, [this](Node* s, TouchEventType t) { tapFood(s, t); });
            Node* picture = cell->findDescendant("sample_img");
            const std::string file = foods->valueOf(food, "file_path");
            // The test for an empty name is needed here as well, since the prefix and ending would
            // hide the emptiness from showNamedPicture.
            if (!file.empty()) showNamedPicture(picture, "img/thumb_" + file + ".png");
            // Sets a fixed scale and does not multiply, unlike the big toys.
            if (picture && tag == kBigFoodTag) picture->setScale(kBigFoodScale);
            WidgetUtils::setText(cell->getChildByName("number_001"), foods->valueOf(food, "price"));
            WidgetUtils::setText(cell->getChildByName("Text"), foods->valueOf(food, "name"));
        }
    }
    if (Node* header = BaseScene::getCsbNode(kFoodHeaderFile, Vec2(0, base + hf * rf))) {
        header->setAnchorPoint(Vec2(0, 0));
        list->addChild(header);
    }
}

void ShopScene::addShell() {
    engine::ScrollList* list = scrollView();
    if (!list) return;
    const float ht = rowHeight(kToyRowFile), hf = rowHeight(kWideRowFile), hi = rowHeight(kToyHeaderFile),
                hd = rowHeight(kFoodHeaderFile);
    // Repeats addFood's base and adds the food rows and the food header; a new section below the
    // exchanges must be added to this sum too.
    const float base = ht * rowsFor(toyCount, 3) + hi + hf * rowsFor(foodCount, 2) + hd;
    const auto& offers = ShellExchange::offers();
    // Two offers fit in one line; a third would open a second line above it, with its other cell
    // hidden.
    const int re = rowsFor(static_cast<int>(offers.size()), 2);

    for (int i = 0; i < re; ++i) {
        Node* line = BaseScene::getCsbNode(kWideRowFile, Vec2(0, base + hf * i));
        if (!line) return;
        line->setName("shopFood");   // shown and hidden with the food rows
        line->setAnchorPoint(Vec2(0, 0));
        list->addChild(line);
        for (int c = 0; c < 2; ++c) {
            const int k = 2 * i + c;
            const bool filled = k < static_cast<int>(offers.size());
            std::string visible, hidden, contents;
            getFrameFilePath(c, filled ? offers[static_cast<size_t>(k)].priceKind : 0, visible, hidden, contents);
            Node* cell = line->getChildByName(contents);
            if (!cell) continue;
            if (!filled) {
                hideEmptyCell(cell, false);
                continue;
            }
            const ShellExchange& offer = offers[static_cast<size_t>(k)];
            fillCell(cell, visible, hidden, offer.tag, [this](Node* s, TouchEventType t) { tapShell(s, t); });
            if (Node* picture = cell->findDescendant("sample_img")) {
                WidgetUtils::showPicture(picture, offer.image);
                picture->setScale(kExchangeImageScale);
            }
            WidgetUtils::setText(cell->getChildByName("number_001"), std::to_string(offer.price));
            WidgetUtils::setText(cell->getChildByName("Text"), offer.label);
        }
    }
    // The topmost piece of the list, so its height enters no base and counts only in
    // settingScrollView.
    if (Node* header = BaseScene::getCsbNode(kExchangeHeaderFile, Vec2(0, base + hf * re))) {
        header->setAnchorPoint(Vec2(0, 0));
        list->addChild(header);
    }
}

void ShopScene::settingScrollView() {
    engine::ScrollList* list = scrollView();
    if (!list) return;
    const float ht = rowHeight(kToyRowFile), hf = rowHeight(kWideRowFile);
    const int exchanges = static_cast<int>(ShellExchange::offers().size());
    // Has to cover each section the builders stack, headers included; a missing term would leave
    // the top of the list outside the inner size.
    const float height = ht * rowsFor(toyCount, 3) + hf * rowsFor(foodCount, 2) + hf * rowsFor(exchanges, 2) +
                         rowHeight(kFoodHeaderFile) + rowHeight(kToyHeaderFile) + rowHeight(kExchangeHeaderFile);
    list->setInnerContainerSize(Size(engine::SceneRunner::shared().getWinSize().width, height));
    // Comes after the new size because where the top lies depends on the inner height.
    list->jumpToTop();
}

// --- the tabs ---------------------------------------------------------------------------------

namespace {

void showTab(engine::ScrollList* list, bool items) {
    if (!list) return;
    // The name alone ties a row to a tab, so a new kind of row needs one of these names to be
    // switched. Children with other names keep their visibility.
    for (Node* child : list->getChildren()) {
        const std::string& name = child->getName();
        if (name == "shopToy" || name == "shopFood") child->setVisible(items);
        else if (name == "shopExpansion") child->setVisible(!items);
    }
}

} // namespace

void ShopScene::tapTabItem(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    showTab(scrollView(), true);
    // Needed on each return to this tab, because the expansion tab cuts the inner size down to a
    // single frame.
    settingScrollView();
    changeTabImage(sender);
    tabMode = 0;
}

void ShopScene::tapTabExpansion(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    engine::ScrollList* list = scrollView();
    showTab(list, false);
    if (list) {
        // The item rows stay in the list, only hidden; without the smaller size the player could
        // scroll through their empty space.
        list->setInnerContainerSize(Size(engine::SceneRunner::shared().getWinSize().width, rowHeight(kExpansionFile)));
        list->jumpToTop();
    }
    changeTabImage(sender);
    tabMode = 1;
}

void ShopScene::changeTabImage(Node* button) {
    Node* head = top();
    // Both tabs are reset first and the chosen one is switched off afterwards. In the reverse
    // order the loop would turn the chosen tab on again.
    for (const char* name : {"tab_toy", "tab_branch"}) {
        if (auto* tab = dynamic_cast<engine::Widget*>(head ? head->getChildByName(name) : nullptr)) {
            tab->setBright(true);
            tab->setTouchEnabled(true);
        }
    }
    if (auto* chosen = dynamic_cast<engine::Widget*>(button)) {
        chosen->setBright(false);
        // The open tab takes no touches, so a second tap can't rebuild the view and throw the list
        // back to its top.
        chosen->setTouchEnabled(false);
    }
}
