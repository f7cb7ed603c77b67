// Feeding: the bowl popup, the food choice with the stock, the confirmation and the new food.
#include "TerraceFixture.h"
#include "../simulation/KillTest.h"

#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "terrace/Popup.h"

using namespace terracetest;
using engine::Node;

namespace {

// A test must set terrace from t.enter() before it uses the helpers. The popups are found by tag:
// 5 is the bowl, 6 the food choice, 7 the confirmation; the child with tag 3 holds the header and
// the shop button.
class Feeding : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.started); }
    Node* bowl() { return terrace->scrollView->findDescendant("terraceFood"); }
    Node* popup(int tag) { return terrace->getChildByTag(tag); }
    Node* in(int tag, const char* name) { return Popup::findBelow(popup(tag), "Panel", name); }
    std::string labelText(Node* node) { return dynamic_cast<engine::BitmapFontLabel*>(node)->getString(); }
    void openBowl() {
        t.tapNode(bowl()->getChildByName("foodPanel"));
        t.wait(0.2f);
    }
    // One row per food in id order, all values as text: the food's tag (3001 for id 1), its stock,
    // and whether it is the one in the bowl.
    std::vector<std::vector<std::string>> served() {
        return t.store.query("select food_id, have_num, is_put from userFood order by id");
    }
    TerraceFixture t;
    TerraceScene* terrace = nullptr;
};

} // namespace

TEST_F(Feeding, BowlPopupShowsTheClampedRestNameAndPicture) {
    // The stored rest is limited to 0 to 100 for display: 150 shows as 100, -5 as 0, and 40 stays
    // 40. Label and bar must agree on it.
    const struct { int stored; int shown; int food; const char* name; } cases[] = {
        {150, 100, 1, "小鱼干"}, {-5, 0, 1, "小鱼干"}, {40, 40, 2, "青花鱼罐"}, {40, 40, 3, "豪华海鲜拼盘"},
    };
    for (const auto& c : cases) {
        t.setStatus("food_rest = " + std::to_string(c.stored));
        // Every row is cleared before one is set, so that exactly one food is in the bowl; the
        // terrace is then entered afresh to pick it up.
        UserFoodDAO::getInstance()->updateData("is_put = 0", "id > 0");
        UserFoodDAO::getInstance()->updateData("is_put = 1", "id = " + std::to_string(c.food));
        terrace = t.enter();
        openBowl();
        EXPECT_TRUE(popup(5)->isVisible());
        EXPECT_EQ(labelText(in(5, "number")), std::to_string(c.shown)) << c.stored;
        EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(in(5, "food_bar"))->getPercent(), c.shown);
        EXPECT_EQ(dynamic_cast<engine::Text*>(in(5, "name_text"))->getString(), c.name);
        EXPECT_FALSE(dynamic_cast<engine::Widget*>(terrace->getChildByTag(3)->findDescendant("button_shop"))->isTouchEnabled());
    }
}

TEST_F(Feeding, ADragOverTheBowlOpensNothing) {
    terrace = t.enter();
    // The vector is how far the finger moves between touch and lift. Ten units along one axis
    // already make it a drag, while (9, -9) is still a tap although its length is about 12.7: the
    // limit applies to each axis, not to the distance.
    t.tapNode(bowl()->getChildByName("foodPanel"), engine::Vec2(0, 10));
    t.wait(0.2f);
    EXPECT_FALSE(popup(5)->isVisible());
    t.tapNode(bowl()->getChildByName("foodPanel"), engine::Vec2(9, -9));
    t.wait(0.2f);
    EXPECT_TRUE(popup(5)->isVisible());
}

TEST_F(Feeding, FoodChoiceShowsStockAndSoldOutFoodsCannotBeTapped) {
    UserFoodDAO::getInstance()->updateData("have_num = 0", "id = 2");
    UserFoodDAO::getInstance()->updateData("have_num = 4", "id = 3");
    terrace = t.enter();
    openBowl();
    t.tapNode(in(5, "button_full"));
    t.wait(0.2f);
    EXPECT_FALSE(popup(5)->isVisible());
    ASSERT_TRUE(popup(6)->isVisible());
    // The first food has a stock of -1, which stands for an endless supply and is shown as a sign,
    // not a number.
    EXPECT_EQ(labelText(in(6, "number_001")), "∞");
    EXPECT_EQ(labelText(in(6, "number_001_0")), "0");
    EXPECT_EQ(labelText(in(6, "number_001_0_0")), "4");
    // A sold-out food swaps its normal icon for a second one and turns its number red; foods in
    // stock keep the brown.
    EXPECT_FALSE(in(6, "food_b_002")->isVisible());
    EXPECT_TRUE(in(6, "food_b_002_002")->isVisible());
    EXPECT_EQ(in(6, "number_001_0")->getColor(), engine::Color3B(246, 92, 92));
    EXPECT_EQ(in(6, "number_001_0_0")->getColor(), engine::Color3B(137, 70, 20));
    EXPECT_TRUE(in(6, "food_b_003")->isVisible());

    t.tapNode(in(6, "Food2"));   // hidden with its icon
    t.wait(0.2f);
    EXPECT_TRUE(popup(6)->isVisible());
    EXPECT_FALSE(popup(7)->isVisible());
}

TEST_F(Feeding, ChoosingAFoodAsksFirstThenServesIt) {
    // A bowl that still holds something leads to the confirmation first; an empty one is filled at
    // once.
    t.setStatus("food_rest = 30");
    UserFoodDAO::getInstance()->updateData("have_num = 2", "id = 3");
    terrace = t.enter();
    openBowl();
    t.tapNode(in(5, "button_full"));
    t.wait(0.2f);
    t.tapNode(in(6, "Food3"));
    t.wait(0.2f);
    EXPECT_FALSE(popup(6)->isVisible());
    ASSERT_TRUE(popup(7)->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(in(7, "text"))->getString(), ParameterDAO::getInstance()->params.change_food_alert_text);
    t.tapNode(in(7, "button_ok"));
    EXPECT_FALSE(popup(7)->isVisible());
    // Serving takes one from the stock of food 3 (2 becomes 1) and moves the mark to it. The rest
    // goes up to 100, not by 100: 30 does not become 130.
    EXPECT_EQ(served(), (std::vector<std::vector<std::string>>{{"3001", "-1", "0"}, {"3002", "0", "0"}, {"3003", "1", "1"}}));
    EXPECT_EQ(t.store.query("select food_rest from userStatus")[0][0], "100");
    EXPECT_EQ(bowl()->getChildByName("foodPanel")->getTag(), 3003);
    EXPECT_EQ(labelText(bowl()->getChildByName("number")), "100");
    EXPECT_TRUE(dynamic_cast<engine::Widget*>(terrace->getChildByTag(3)->findDescendant("button_shop"))->isTouchEnabled());
}

TEST_F(Feeding, AnEmptyBowlIsFilledWithoutAsking) {
    t.setStatus("food_rest = 0");
    terrace = t.enter();
    openBowl();
    t.tapNode(in(5, "button_full"));
    t.wait(0.2f);
    t.tapNode(in(6, "Food1"));
    t.wait(0.2f);
    EXPECT_FALSE(popup(7)->isVisible());
    EXPECT_EQ(t.store.query("select food_rest from userStatus")[0][0], "100");
    EXPECT_TRUE(bowl()->getChildByName("notEmpty")->isVisible());
}

TEST_F(Feeding, TheShopCanSendThePlayerStraightToTheChoice) {
    // A value of -1 asks the terrace to open the food choice on entering. It is set back to 0 once
    // used, so that the request is not carried out again.
    DataManager::getInstance()->selectedFoodId = -1;
    terrace = t.enter();
    t.wait(0.2f);
    EXPECT_TRUE(popup(6)->isVisible());
    EXPECT_EQ(DataManager::getInstance()->selectedFoodId, 0);
}

TEST_F(Feeding, TheMotherLeavesAGiftNamingTheFoodSheAteAndHerPlaceIsWritten) {
    t.setStatus("food_rest = 0");
    t.placeToy(6, 2009, {1009, 0, 0, 0, 0});
    // The row is written too, because the checks below expect the place to be emptied both in the
    // table and in the field data in memory.
    UserFieldDAO::getInstance()->updateData("toy_tag = 2009, blubby_ids = '1009,0,0,0,0', stay_minute = 45", "position_index = 6");
    terrace = t.enter();
    openBowl();
    t.tapNode(in(5, "button_full"));
    t.wait(0.2f);
    t.tapNode(in(6, "Food1"));
    // For the mother's gift the toy_id column holds the tag of a food, 3001, and not that of toy
    // 2009 she sat on.
    EXPECT_EQ(t.store.query("select blubby_id, toy_id from userShell"), (std::vector<std::vector<std::string>>{{"1009", "3001"}}));
    EXPECT_EQ(t.store.query("select blubby_ids from userField where position_index = 6")[0][0], "0,0,0,0,0");
    EXPECT_EQ(DataManager::getInstance()->fieldData[6].blubby_ids[0], 0);
    EXPECT_FALSE(bowl()->getChildByName("chara_0")->isVisible());
}

// The story: the game stopped between paying the mother and emptying her place, and the next
// catch-up paid her a second time for the same meal.
TEST_F(Feeding, TheMothersGiftHerEmptiedPlaceAndTheNewFoodLandTogether) {
    t.setStatus("food_rest = 50");
    t.placeToy(6, 2009, {1009, 0, 0, 0, 0});
    UserFieldDAO::getInstance()->updateData("toy_tag = 2009, blubby_ids = '1009,0,0,0,0', stay_minute = 45", "position_index = 6");
    UserFoodDAO::getInstance()->updateData("have_num = 2", "id = 3");
    terrace = t.enter();
    // Chooses food 3 directly, so that feed() can be called without going through the popups and
    // the cuts fall into its writes alone.
    DataManager::getInstance()->selectedFoodId = 3003;
    if (simtest::KillTest::inChild()) {
        simtest::KillTest::armChild();
        terrace->feed(nullptr, engine::TouchEventType::ended);
        return;
    }
    // Feeding writes to all four: the gift in userShell, the rest in userStatus, stock and mark in
    // userFood, and the mother's emptied place in userField. A cut must leave either the old state
    // of all or the new one.
    simtest::KillTest kill(t.store, {"userShell", "userStatus", "userFood", "userField"});
    kill.checkEveryCut();
}
