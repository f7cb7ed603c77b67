// The player's status, switches, creature counters and treasures.

#include "SmallMaster.h"
#include "data/UserSettingDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

namespace {

constexpr long long kJan12Noon = 1768219200;   // 2026-01-12 12:00:00 UTC

// Each case sets columns straight in the store, calls one DAO method, and mostly reads the result
// back with SQL, so what is checked is the stored row and not just what the DAO answers.
class PlayerRecordsTest : public ::testing::Test {
protected:
    // The clock is pinned before the store starts because the first userStatus row takes its times
    // and its date text, 112, from it. The import comes last: it fills tables that the start
    // creates.
    void SetUp() override {
        engine::Clock::pinTimeZone("UTC");
        engine::Clock::freezeAt(kJan12Noon);
        ASSERT_TRUE(store.start().ok());
        smallmaster::importAll();
    }
    // A failed ASSERT here leaves only this helper, and the calling test runs on with the old row.
    void setStatus(const std::string& set) { ASSERT_EQ(status->updateData(set, "id = 1"), 0); }
    // There is no where clause, so this relies on userStatus holding its single row. Values come
    // back as text, which is why the cases compare with strings.
    std::string stored(const std::string& column) { return store.value("select " + column + " from userStatus"); }

    testsupport::GameStore store;
    UserStatusDAO* status = UserStatusDAO::getInstance();
    UserBlubbyDAO* blubby = UserBlubbyDAO::getInstance();
};

TEST_F(PlayerRecordsTest, TutorialProgressIsCompareAtLeast) {
    status->setTutorialFlag(EnumList::kTutorialTerraceEnd);
    EXPECT_TRUE(status->isFinishTutorial(EnumList::kTutorialTerraceEnd));
    EXPECT_TRUE(status->isFinishTutorial(EnumList::kTutorialShop));
    EXPECT_FALSE(status->isFinishTutorial(EnumList::kTutorialFirstPhoto));
    // The setter stores the given step even when it is lower than the current one. Progress
    // therefore moves back to 3, and the later step reads as unfinished again.
    status->setTutorialFlag(EnumList::kTutorialShop);
    EXPECT_FALSE(status->isFinishTutorial(EnumList::kTutorialTerraceEnd));
    EXPECT_EQ(stored("tutorial_flag"), "3");
}

TEST_F(PlayerRecordsTest, ExpansionCanBeBoughtWithTheNextLevelsPrice) {
    struct Case { int level; int gold; bool purchasable; };
    // The price is that of the row one above the current level. Level 2 looks up row 3 and needs
    // 300, so 299 is refused; level 0 needs the 100 of row 1. Level 4 has no row 5, so no amount
    // of gold is enough.
    const Case cases[] = {{4, 99999, false}, {2, 300, true}, {2, 299, false}, {0, 100, true}, {3, 499, false}};
    for (const Case& c : cases) {
        setStatus("expansion_level = " + std::to_string(c.level) + ", gold_shell = " + std::to_string(c.gold));
        EXPECT_EQ(status->isExpansionPurchable(), c.purchasable) << c.level << " " << c.gold;
    }
    // Level 1 pays the 100 of row 2, which leaves 50 of the 150.
    setStatus("expansion_level = 1, gold_shell = 150");
    status->PurchaseExpansion();
    EXPECT_EQ(stored("expansion_level"), "2");
    EXPECT_EQ(stored("gold_shell"), "50");
}

TEST_F(PlayerRecordsTest, ExpansionWithoutAPriceIsNotForSale) {
    ASSERT_EQ(ExpandionDAO::getInstance()->dropTable(), 0);
    setStatus("expansion_level = 0, gold_shell = 5000");
    EXPECT_FALSE(status->isExpansionPurchable());
    // Called although the check has just said no: the purchase itself must leave the level alone
    // when there is no price.
    status->PurchaseExpansion();
    EXPECT_EQ(stored("expansion_level"), "0");
}

TEST_F(PlayerRecordsTest, FoodLastsItsShareOfAFullServing) {
    // The rest is a percentage of the full time, and the fraction is dropped: 33 of 100 is 158.4
    // minutes, giving 158.
    const std::pair<int, int> cases[] = {{50, 240}, {0, 0}, {100, 480}, {33, 158}};   // food 3001 lasts 480 minutes
    for (const auto& [rest, minutes] : cases) {
        setStatus("food_rest = " + std::to_string(rest));
        EXPECT_EQ(status->getFoodEmptyMin(), minutes) << rest;
    }
}

TEST_F(PlayerRecordsTest, VisitsAndPlaysRaiseFriendPointsUpToTheCap) {
    // Starting one point below the cap makes the visit's 5 points overshoot: 99 + 5 would be 104,
    // and 100 is stored.
    ASSERT_EQ(blubby->updateData("friend_point = " + std::to_string(smallmaster::kFriendPointFavorite - 1), "blubby_id = 1002"), 0);
    blubby->incrementMeetNum(1002);
    EXPECT_EQ(store.value("select meet_num from userBlubby where blubby_id = 1002"), "1");
    EXPECT_EQ(store.value("select friend_point from userBlubby where blubby_id = 1002"), "100");
    blubby->incrementMeetNum(1001);
    EXPECT_EQ(store.value("select friend_point from userBlubby where blubby_id = 1001"), "5");

    // Place 3 is served with food 3003 (5 points per play), place 4 with the first food (1 point).
    store.query("update userField set food_tag = 3003 where id = 4");   // the field's accessor is the simulation's
    // Row ids start at 1 and places at 0, so place 3 is row 4. Reading the tag back proves the raw
    // update landed before the points depend on it.
    ASSERT_EQ(store.value("select food_tag from userField where id = 4"), "3003");
    // The argument joins the creature's id and the place. The points come from the food at that
    // place: 5 from the visit plus 5 gives 10, then 1 more at place 4 gives 11.
    blubby->incrementFriendPoint("1001,3");
    EXPECT_EQ(store.value("select friend_point from userBlubby where blubby_id = 1001"), "10");
    blubby->incrementFriendPoint("1001,4");
    EXPECT_EQ(store.value("select friend_point from userBlubby where blubby_id = 1001"), "11");
    blubby->incrementFriendPoint("1002,3");
    EXPECT_EQ(store.value("select friend_point from userBlubby where blubby_id = 1002"), "100");
}

TEST_F(PlayerRecordsTest, NewDayResetsThePlaysOnce) {
    // 111 differs from the frozen day's text, 112, and that difference is what makes the next call
    // see a new day.
    setStatus("last_visit_date = 111");
    ASSERT_EQ(blubby->updateData("day_play_num = 4", "id = 1"), 0);
    status->updateMeetNumPerDay();
    EXPECT_EQ(stored("last_visit_date"), "112");
    EXPECT_EQ(store.value("select sum(day_play_num) from userBlubby"), "0");
    // A fresh count on another row shows whether the second call resets again. The stored date is
    // 112 by now, so the 2 has to stay.
    ASSERT_EQ(blubby->updateData("day_play_num = 2", "id = 2"), 0);
    status->updateMeetNumPerDay();   // the same day
    EXPECT_EQ(store.value("select day_play_num from userBlubby where id = 2"), "2");
}

// The share present earned yesterday and not yet collected survives midnight.
TEST_F(PlayerRecordsTest, NewDayKeepsAnUncollectedSharePresent) {
    const std::pair<const char*, const char*> cases[] = {{"0", "0"}, {"1", "1"}, {"2", "0"}};
    for (const auto& [before, after] : cases) {
        // The date is set back for every case, because the previous call stored 112. Without this
        // the last case would not count as a new day and its 2 would never become 0.
        setStatus(std::string("last_visit_date = 111, is_shared_today = ") + before);
        status->updateMeetNumPerDay();
        EXPECT_EQ(stored("is_shared_today"), after) << before;
        EXPECT_EQ(stored("last_visit_date"), "112");
    }
}

TEST_F(PlayerRecordsTest, SwitchesAreStoredPerKind) {
    UserSettingDAO* setting = UserSettingDAO::getInstance();
    EXPECT_EQ(setting->getSEMode(), 1);
    setting->setSEMode(0);
    setting->setNotificationMode(0);
    EXPECT_EQ(setting->getSEMode(), 0);
    EXPECT_EQ(setting->getBGMMode(), 1);
    EXPECT_EQ(setting->getNotificationMode(), 0);
    // Reading the row itself shows which column each setter wrote: the notification switch lands
    // in push_mode, and bgm_mode keeps its initial 1.
    EXPECT_EQ(store.query("select se_mode, bgm_mode, push_mode from userSetting"),
              (std::vector<std::vector<std::string>>{{"0", "1", "0"}}));
}

TEST_F(PlayerRecordsTest, CatalogueFlagsAndTreasures) {
    UserTreasureDAO* treasure = UserTreasureDAO::getInstance();
    EXPECT_FALSE(treasure->hasTreasure(4002));
    ASSERT_EQ(treasure->updateData("is_get = 1", "treasure_id = 4002"), 0);
    EXPECT_TRUE(treasure->hasTreasure(4002));
    // Only treasures 4001 to 4003 have rows here. An id without a row answers false, just like a
    // row whose is_get is still 0; creature 1099 below checks the same for isUserShow.
    EXPECT_FALSE(treasure->hasTreasure(4009));
    EXPECT_FALSE(blubby->isUserShow(1001));
    ASSERT_EQ(blubby->updateData("is_user_show = 1", "blubby_id = 1001"), 0);
    EXPECT_TRUE(blubby->isUserShow(1001));
    EXPECT_FALSE(blubby->isUserShow(1099));
}

} // namespace
