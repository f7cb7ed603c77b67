// Feeding: the bowl's level, the three popups (the bowl, the food choice, the confirmation) and
// putting the chosen food out.

#include "terrace/TerraceScene.h"

#include "app/SaveUnit.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/FoodDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserShellDAO.h"
#include "terrace/Palette.h"
#include "terrace/Popup.h"
#include "terrace/WidgetUtils.h"

#include <algorithm>

using engine::Node;

namespace {

constexpr int kMother = EnumList::kBlubbyMother;
constexpr const char* kMackerelName = "青花鱼罐";   // food 2 is always called this in the bowl popup
// Stands in for a count, so code that reads counts as numbers must compare with it first.
constexpr const char* kUnlimited = "∞";

// Returns the stored level as it is; callers that display it clamp it themselves.
int foodRest() {
    UserStatusDAO* status = UserStatusDAO::getInstance();
    return status->intOf(status->getDataById(1), "food_rest");
}

int clampRest(int rest) {
    // A stored 130 becomes 100 and -5 becomes 0, which keeps the bar and the number within a
    // percentage.
    return std::max(0, std::min(100, rest));
}

// Icon, sold-out picture and stock label of the three foods in the choice popup.
struct FoodChoice {
    const char* icon;
    const char* soldOut;
    const char* stock;
};
// Indexed by food number minus one, so the order of the entries is the order of the foods.
const FoodChoice kFoodChoices[3] = {
    {"food_b_001", "food_b_001_002", "number_001"},
    {"food_b_002", "food_b_002_002", "number_001_0"},
    {"food_b_003", "food_b_003_002", "number_001_0_0"},
};

} // namespace

// Changes the display only and stores nothing. With no bowl on the terrace it does nothing, so it
// may be called before one is out.
void TerraceScene::setFoodBar(int rest) {
    rest = clampRest(rest);
    Node* picture = background();
    Node* bowl = picture ? picture->getChildByName("terraceFood") : nullptr;
    if (!bowl) return;
    WidgetUtils::setPercent(bowl->findDescendant("food_bar"), static_cast<float>(rest));
    WidgetUtils::setText(bowl->findDescendant("number"), std::to_string(rest));
    // After clamping, the level is either 0 or above it, so exactly one of the two pictures is
    // chosen.
    if (Node* full = bowl->findDescendant("notEmpty")) full->setVisible(rest > 0);
    if (Node* empty = bowl->findDescendant("empty")) empty->setVisible(rest == 0);
}

// Starts the feeding path: this popup leads to the food choice, then to feed directly or through
// the confirmation. The popup's contents are filled before it is shown, so it does not appear with
// old values.
void TerraceScene::tapFood(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended || !isTap()) return;
    Node* popup = popupByTag(kFeed1Popup);
    if (!popup) return;
    const int rest = clampRest(foodRest());
    WidgetUtils::setPercent(Popup::findBelow(popup, "Panel", "food_bar"), static_cast<float>(rest));
    WidgetUtils::setText(Popup::findBelow(popup, "Panel", "number"), std::to_string(rest));

    const int served = UserFoodDAO::getInstance()->getPuttingFoodId();
    FoodDAO* foods = FoodDAO::getInstance();
    const Row food = foods->getDataByCondition({"id"}, {std::to_string(served)});
    WidgetUtils::setText(Popup::findBelow(popup, "Panel", "name_text"), served == 2 ? kMackerelName : foods->valueOf(food, "name"));
    if (Node* image = Popup::findBelow(popup, "Panel", "food_imege")) {
        const std::string filePath = foods->valueOf(food, "file_path");
        // An empty bowl takes the "img/empty_" picture, any other level "img/thumb_". With no file
        // path the picture already there is kept.
        if (!filePath.empty())
            WidgetUtils::showUntrustedPicture(image, (rest == 0 ? "img/empty_" : "img/thumb_") + filePath + ".png");
        image->setScale(1.0f);
    }
    showPopupLater(kFeed1Popup, "popup_food_001.csb", 20, true);
}

// Replaces the bowl popup with the food choice. The first popup is hidden even when the second
// cannot be found.
void TerraceScene::tapOkButtonOnFeedPopup1(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    if (Node* bowlPopup = popupByTag(kFeed1Popup)) bowlPopup->setVisible(false);
    Node* popup = popupByTag(kFeed2Popup);
    if (!popup) return;
    UserFoodDAO* stock = UserFoodDAO::getInstance();
    // Food 1 is given the unlimited sign instead of a stored count; foods 2 and 3 show their
    // have_num. The counts are read anew on each opening.
    for (int i = 1; i <= 3; ++i) setFoodChoiceStock(i, i == 1 ? kUnlimited : stock->getOneDataById(i, "have_num"));
    showPopupLater(kFeed2Popup, "popup_food_002.csb", 20, false);
}

// A food with no stock shows its sold-out picture and a red count; "∞" never runs out.
void TerraceScene::setFoodChoiceStock(int food, const std::string& count) {
    Node* popup = popupByTag(kFeed2Popup);
    if (!popup || food < 1 || food > 3) return;
    const FoodChoice& choice = kFoodChoices[food - 1];
    // The sign is tested first because atoi turns any text that is not a number into 0, which
    // would mark the unlimited food as sold out. An empty count does end up as sold out.
    const bool soldOut = count != kUnlimited && std::atoi(count.c_str()) < 1;
    if (Node* icon = Popup::findBelow(popup, "Panel", choice.icon)) icon->setVisible(!soldOut);
    if (Node* picture = Popup::findBelow(popup, "Panel", choice.soldOut)) picture->setVisible(soldOut);
    Node* label = Popup::findBelow(popup, "Panel", choice.stock);
    WidgetUtils::setText(label, count);
    WidgetUtils::setLabelColor(label, soldOut ? Palette::kTextWarn : Palette::kText);
}

// The button's tag is the chosen food. It is kept in DataManager because feed takes the food from
// there, whether it is called here or after the confirmation.
void TerraceScene::tapOkButtonOnFeedPopup2(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended || !sender) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    DataManager::getInstance()->selectedFoodId = sender->getTag();
    if (Node* choice = popupByTag(kFeed2Popup)) choice->setVisible(false);
    // feed does not use its sender, so null is enough, but it does check the touch type, which
    // must be "ended".
    if (foodRest() < 1) feed(nullptr, TouchEventType::ended);   // an empty bowl needs no confirmation
    else showPopupLater(kFeed3Popup, "popup_common.csb", 15, false);
}

// Puts the chosen food out: the changes are gathered in one save unit, and the screen follows only
// after the commit.
void TerraceScene::feed(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    DataManager* manager = DataManager::getInstance();
    UserFoodDAO* foods = UserFoodDAO::getInstance();
    // Read before setNewFood changes which food is marked as put out, because the mother's gift is
    // reckoned from the food she ate.
    const int previousFood = foods->intOf(foods->getDataByCondition({"is_put"}, {"1"}), "food_id");
    const int newFood = manager->selectedFoodId;

    // The mother leaves when fresh food goes out. Her gift, the place she leaves and the new food
    // are written together, so a game that stops here never pays her twice; the bowl and the
    // mother change on screen only once the file holds it.
    SaveUnit save;
    (void)foods->setNewFood(newFood);   // a failed write makes the unit's commit refuse
    if (isFoodBlubbyDrawn) {
        UserFieldDAO* places = UserFieldDAO::getInstance();
        std::vector<DataManager::_fieldStruct>& field = save.field();
        for (int place = 0; place < static_cast<int>(field.size()); ++place) {
            bool left = false;
            // Taken by reference, so that writing 0 below empties the slot in the field itself.
            for (int32_t& tag : field[place].blubby_ids) {
                if (tag != kMother) continue;
                // The gift is recorded while the place's stay is still unchanged. Places count
                // from 0 and their rows from 1, so place 3 reads row 4.
                UserShellDAO::getInstance()->insertOnePresentShell(previousFood, kMother,
                                                                   places->intOf(places->getDataById(place + 1), "stay_minute"));
                tag = 0;
                left = true;
            }
            // Written once after the slots have been gone through, and only for a place she left.
            if (left) places->writePlace(place, field[place]);
        }
    }
    if (save.commit()) {
        addFood(newFood, nullptr);
        // Must follow addFood, which replaces the bowl and sets its bar from the stored level.
        setFoodBar(100);
        if (isFoodBlubbyDrawn) {
            Node* picture = background();
            Node* bowl = picture ? picture->getChildByName("terraceFood") : nullptr;
            if (Node* chara = bowl ? bowl->findDescendant("chara_0") : nullptr) {
                chara->setVisible(false);
                chara->stopAllActions();
            }
        }
    }
    // The popups close even when the commit was refused; the terrace then still shows the previous
    // food.
    if (Node* confirm = popupByTag(kFeed3Popup)) confirm->setVisible(false);
    closePopup();
}
