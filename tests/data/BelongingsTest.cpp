// Toys, food, expansion prices and photos.

#include "SmallMaster.h"
#include "data/UserFoodDAO.h"
#include "data/UserPhotoDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserToyDAO.h"
#include "engine/device/Clock.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every test starts on its own store with 600 normal and 60 gold shells, and the balances expected
// after a purchase are counted from there. The DAO pointers are taken before SetUp opens the
// store, so they are not to be used for data any earlier than that.
class BelongingsTest : public ::testing::Test {
protected:
    // The store has to be started before the master rows can be imported into it; if the start
    // fails, the fatal assertion keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(store.start().ok());
        smallmaster::importAll();
    }
    // Sets both balances outright instead of adding to them, so a case does not depend on what
    // earlier purchases left.
    void setShells(int normal, int gold) {
        ASSERT_EQ(UserStatusDAO::getInstance()->updateData(
                      "normal_shell = " + std::to_string(normal) + ", gold_shell = " + std::to_string(gold), "id = 1"), 0);
    }
    Rows shells() { return store.query("select normal_shell, gold_shell from userStatus"); }

    testsupport::GameStore store;
    UserToyDAO* toys = UserToyDAO::getInstance();
    UserFoodDAO* food = UserFoodDAO::getInstance();
    UserPhotoDAO* photos = UserPhotoDAO::getInstance();
};

TEST_F(BelongingsTest, ToyIsPaidInItsKindAndOwnedOnce) {
    // The toy is bought by its row id, 4, while userToy records its tag, 2004. The price comes off
    // one balance only: 600 - 120 = 480 normal, and gold stays at 60.
    ASSERT_EQ(toys->purchaseToy(4), 0);   // 120 normal shells, tag 2004
    EXPECT_EQ(shells(), (Rows{{"480", "60"}}));
    EXPECT_EQ(store.query("select toy_id from userToy"), (Rows{{"2004"}}));
    // The remaining 480 shells would cover the price of 120, so only ownership can be the reason
    // for the refusal.
    EXPECT_FALSE(toys->isPurchasableToy(4)) << "owned already";

    struct Case { int toy; int normal; int gold; bool purchasable; };
    // The pairs sit on either side of the price: exactly 50 is enough and 49 is not, even with
    // 9999 of the other kind, so one currency never stands in for the other.
    const Case cases[] = {
        {1, 0, 50, true}, {1, 9999, 49, false},    // toy 1 costs 50 gold shells
        {2, 200, 0, true}, {2, 199, 9999, false},  // toy 2 costs 200 normal shells
        {9, 9999, 9999, false},                    // no such toy
    };
    for (const Case& c : cases) {
        setShells(c.normal, c.gold);
        EXPECT_EQ(toys->isPurchasableToy(c.toy), c.purchasable) << c.toy << " " << c.normal << " " << c.gold;
    }
    // Paying with the exact price must leave zero. Ordering by id then lists the toys in the order
    // they were bought.
    setShells(0, 50);
    ASSERT_EQ(toys->purchaseToy(1), 0);
    EXPECT_EQ(shells(), (Rows{{"0", "0"}}));
    EXPECT_EQ(store.query("select toy_id from userToy order by id"), (Rows{{"2004"}, {"2001"}}));
}

TEST_F(BelongingsTest, FoodAddsItsServingsAndPaysInItsKind) {
    // A purchase adds the servings of the pack, not one: food 2 goes from 0 to 3.
    ASSERT_EQ(food->purchaseFood(2), 0);   // 100 normal shells, three servings
    EXPECT_EQ(store.value("select have_num from userFood where id = 2"), "3");
    EXPECT_EQ(shells(), (Rows{{"500", "60"}}));
    ASSERT_EQ(food->purchaseFood(3), 0);   // 10 gold shells, one serving
    EXPECT_EQ(store.value("select have_num from userFood where id = 3"), "1");
    EXPECT_EQ(shells(), (Rows{{"500", "50"}}));

    // 99 is one short of food 2's price, while 10 is exactly food 3's.
    setShells(99, 10);
    EXPECT_FALSE(food->isPurchasableFood(2));
    EXPECT_TRUE(food->isPurchasableFood(3));
    EXPECT_FALSE(food->isPurchasableFood(7));
}

TEST_F(BelongingsTest, FoodWithoutItsRowGetsOne) {
    // With its row gone there is no count to raise, so the purchase has to insert one, holding one
    // serving and not in the bowl. The check looks it up by tag, which does not depend on the new
    // row's id.
    ASSERT_EQ(food->deleteData("id = 3"), 0);
    ASSERT_EQ(food->purchaseFood(3), 0);
    EXPECT_EQ(store.query("select food_id, have_num, is_put from userFood where food_id = 3003"), (Rows{{"3003", "1", "0"}}));
}

TEST_F(BelongingsTest, ServingAFoodMovesTheBowlToIt) {
    // The clock is frozen so that the stored putting time can be compared exactly.
    engine::Clock::freezeAt(1767225600);
    EXPECT_EQ(food->getPuttingFoodId(), 1);
    ASSERT_EQ(food->purchaseFood(2), 0);
    // Serving takes the tag, 3002, whereas buying and getPuttingFoodId use the row id, 2. It uses
    // one serving (3 - 1 = 2), moves is_put from food 1 to food 2 and sets food_rest to 100.
    ASSERT_EQ(food->setNewFood(3002), 0);
    EXPECT_EQ(food->getPuttingFoodId(), 2);
    EXPECT_EQ(store.query("select id, have_num, is_put from userFood order by id"),
              (Rows{{"1", "-1", "0"}, {"2", "2", "1"}, {"3", "0", "0"}}));
    EXPECT_EQ(store.query("select food_rest, putting_food_time from userStatus"), (Rows{{"100", "1767225600"}}));
    ASSERT_EQ(food->setNewFood(3001), 0);   // the food that never runs out goes further below zero
    EXPECT_EQ(store.value("select have_num from userFood where id = 1"), "-2");

    // Clearing the flag by hand leaves no food in the bowl, which is reported as 0; serving must
    // also work from that state.
    ASSERT_EQ(food->updateData("is_put = 0", "id = 1"), 0);
    EXPECT_EQ(food->getPuttingFoodId(), 0);
    ASSERT_EQ(food->setNewFood(3003), 0);
    EXPECT_EQ(food->getPuttingFoodId(), 3);
}

TEST_F(BelongingsTest, ExpansionPricesAreTheGamesOwn) {
    // A wrong price is planted first, so the 300 read back for row 3 proves that setExpansionPrice
    // overwrites what is stored.
    ASSERT_EQ(ExpandionDAO::getInstance()->updateData("price = 999", "id = 3"), 0);
    ASSERT_EQ(ExpandionDAO::getInstance()->setExpansionPrice(), 0);
    EXPECT_EQ(store.query("select price from expandion order by id"), (Rows{{"100"}, {"100"}, {"300"}, {"500"}}));
}

TEST_F(BelongingsTest, TablePlacesTakeOnlySomeToys) {
    // Toys 1 and 2 both exist, as the purchase test shows, so the differing answers depend on the
    // toy itself.
    EXPECT_TRUE(ToyDAO::getInstance()->isEnableToPutOnTable(1));
    EXPECT_FALSE(ToyDAO::getInstance()->isEnableToPutOnTable(2));
    EXPECT_FALSE(ToyDAO::getInstance()->isEnableToPutOnTable(40));
}

TEST_F(BelongingsTest, PhotosGetSequencesAndOneBestShot) {
    // Sequences count from 0 for each creature: 1003 gets 0, 1 and 2, and 1005 starts at 0 again.
    for (int i = 0; i < 3; ++i) photos->saveImage(1003, "shot" + std::to_string(i) + ".png");
    photos->saveImage(1005, "other.png");
    EXPECT_EQ(store.query("select blubby_id, sequence, is_best from userPhoto order by id"),
              (Rows{{"1003", "0", "0"}, {"1003", "1", "0"}, {"1003", "2", "0"}, {"1005", "0", "0"}}));

    // No best shot is reported as -1, because 0 is a valid sequence.
    EXPECT_EQ(photos->getBestShotIndex(1003), -1);
    ASSERT_EQ(photos->setBestShot(1003, 2), 0);
    EXPECT_EQ(photos->getBestShotIndex(1003), 2);
    // Choosing another photo must clear the flag on sequence 2; the count over the whole table
    // shows that just one is left.
    ASSERT_EQ(photos->setBestShot(1003, 0), 0);
    EXPECT_EQ(photos->getBestShotIndex(1003), 0);
    EXPECT_EQ(store.value("select count(*) from userPhoto where is_best = 1"), "1");
    ASSERT_EQ(photos->setBestShot(1005, 0), 0);
    EXPECT_EQ(photos->getBestShotIndex(1003), 0) << "another creature's best shot is its own";
    // Both creatures have their best shot at sequence 0 now, so this also checks that the creature
    // id limits the deletion.
    photos->deleteBestShot(1003, 0);
    EXPECT_EQ(photos->getBestShotIndex(1003), -1);
    EXPECT_EQ(photos->getBestShotIndex(1005), 0);
}

TEST_F(BelongingsTest, PhotoPathWithQuotesIsStoredIntact) {
    // Pasted unquoted into the insert, the apostrophe would end the text early and the rest would
    // be read as SQL. The second photo then shows that the table still exists and its sequence
    // goes on to 1.
    const std::string path = "photos/it's a 'shot'); DROP TABLE userPhoto; --.png";
    photos->saveImage(1001, path);
    photos->saveImage(1001, "second.png");
    EXPECT_EQ(store.query("select file_path, sequence from userPhoto order by id"), (Rows{{path, "0"}, {"second.png", "1"}}));
    // Field 2, counted from zero, is file_path; reading through the DAO must give the same text as
    // the direct query.
    EXPECT_EQ(photos->getDataById(1)[2], path);
}

} // namespace
