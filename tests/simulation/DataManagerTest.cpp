// The field data of the 14 places and its mirror in `userField`.

#include "data/MasterDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each test gets its own store, while the manager is a singleton that outlives the test. A failed
// start ends SetUp before the pointer is set, and googletest then skips the test body, so no test
// runs with a null manager.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.start().ok());
        manager = DataManager::getInstance();
    }
    testsupport::GameStore store;
    DataManager* manager = nullptr;
};

TEST_F(DataManagerTest, FreshStoreHasFourteenEmptyPlaces) {
    ASSERT_EQ(manager->fieldData.size(), 14u);
    for (const auto& place : manager->fieldData) {
        EXPECT_EQ(place.toy_tag, 0);
        EXPECT_EQ(place.blubby_ids, std::vector<int32_t>(5, 0));
        EXPECT_EQ(place.is_played, std::vector<int32_t>(5, 0));
    }
    // Asks the table directly, because the loop above sees only the copy in memory. Only rows with
    // all three columns empty are counted, so one wrong place would give 13.
    EXPECT_EQ(store.value("select count(*) from userField where blubby_ids = '0,0,0,0,0' and is_played = '0,0,0,0,0' and toy_tag = 0"), "14");
}

TEST_F(DataManagerTest, FieldDataSurvivesARoundTripThroughTheTable) {
    manager->fieldData[0] = {{1001, 1002, 0, 0, 0}, {1, 0, 0, 0, 0}, 2004};
    manager->fieldData[13] = {{1009, 0, 0, 0, 1030}, {0, 0, 0, 0, 1}, 2028};
    // A copy, not a reference: wiping the field data below must not change what it is compared
    // with.
    const auto before = manager->fieldData;
    manager->copyField2DB();
    // Place 13 is the last one, and its visitors sit in the first and last slots, so the zeros
    // between them must be written out for 1030 to stay in slot 4.
    EXPECT_EQ(store.query("select blubby_ids, is_played, toy_tag from userField where position_index = 13"),
              (Rows{{"1009,0,0,0,1030", "0,0,0,0,1", "2028"}}));
    // Without this wipe the comparison would pass even if the reload did nothing, since memory
    // would still hold the old values.
    manager->fieldData.assign(14, DataManager::_fieldStruct{});
    manager->copyDB2Field();
    for (size_t p = 0; p < 14; ++p) {
        EXPECT_EQ(manager->fieldData[p].blubby_ids, before[p].blubby_ids) << p;
        EXPECT_EQ(manager->fieldData[p].is_played, before[p].is_played) << p;
        EXPECT_EQ(manager->fieldData[p].toy_tag, before[p].toy_tag) << p;
    }
}

TEST_F(DataManagerTest, OnePlaceIsRefilledFromItsRow) {
    ASSERT_EQ(UserFieldDAO::getInstance()->updateData("blubby_ids = '1005,0,0,0,0', is_played = '1,0,0,0,0', toy_tag = 2003",
                                                      "position_index = 4"), 0);
    manager->copyOneDataDB2Field(4);
    EXPECT_EQ(manager->fieldData[4].blubby_ids, (std::vector<int32_t>{1005, 0, 0, 0, 0}));
    EXPECT_EQ(manager->fieldData[4].is_played, (std::vector<int32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(manager->fieldData[4].toy_tag, 2003);
    // The neighbouring place shows that the refill touched no more than the place asked for.
    EXPECT_EQ(manager->fieldData[5].toy_tag, 0);
    manager->copyOneDataDB2Field(14);   // no such place: nothing happens
}

TEST_F(DataManagerTest, EmptyingAPlaceKeepsItsToyAndLeavesTheTable) {
    manager->fieldData[3] = {{1001, 1002, 0, 0, 0}, {1, 1, 0, 0, 0}, 2001};
    manager->copyField2DB();
    // The table was filled first so that the two can differ: emptying changes memory alone, and
    // the row keeps its visitors.
    manager->initializeBlubbyFieldData(3);
    EXPECT_EQ(manager->fieldData[3].blubby_ids, std::vector<int32_t>(5, 0));
    EXPECT_EQ(manager->fieldData[3].is_played, std::vector<int32_t>(5, 0));
    EXPECT_EQ(manager->fieldData[3].toy_tag, 2001);
    EXPECT_EQ(store.value("select blubby_ids from userField where position_index = 3"), "1001,1002,0,0,0");
}

TEST_F(DataManagerTest, MarkingAPlayCountsEveryPlay) {
    // The creature needs a row of its own, or there would be no day_play_num to count up.
    ASSERT_EQ(UserBlubbyDAO::getInstance()->insertData("id, blubby_id, meet_num, day_play_num, friend_point, is_user_show",
                                                       "3,1003,0,0,0,0"), 0);
    // The key "1003,5,2" names the creature, the place and the slot, both counted from 0. Row ids
    // start at 1, so place 5 is the row with id 6.
    manager->fieldData[5].blubby_ids = {0, 0, 1003, 0, 0};
    UserFieldDAO* field = UserFieldDAO::getInstance();
    EXPECT_FALSE(field->isPlayedWithOneBlubby("1003,5,2"));
    field->setPlayedWithOneBlubby("1003,5,2", manager->fieldData);
    EXPECT_TRUE(field->isPlayedWithOneBlubby("1003,5,2"));
    EXPECT_EQ(store.value("select is_played from userField where id = 6"), "0,0,1,0,0");
    EXPECT_EQ(store.value("select day_play_num from userBlubby where blubby_id = 1003"), "1");
    // A second play of the same visit leaves the flag at 1 but still raises the day's count from 1
    // to 2.
    field->setPlayedWithOneBlubby("1003,5,2", manager->fieldData);
    EXPECT_EQ(store.value("select is_played from userField where id = 6"), "0,0,1,0,0");
    EXPECT_EQ(store.value("select day_play_num from userBlubby where blubby_id = 1003"), "2");

    field->resetIsPlayed(5);
    EXPECT_EQ(store.value("select is_played from userField where id = 6"), "0,0,0,0,0");
    EXPECT_TRUE(field->isPlayedWithOneBlubby("1003,5,2")) << "the table only";

    // One past the last place, one past the last slot, a negative place, then text with no numbers
    // and no text at all. Each must read as not played, and the count must stay at 2 afterwards.
    for (const char* outside : {"1003,14,0", "1003,0,5", "1003,-1,0", "garbage", ""}) {
        EXPECT_FALSE(field->isPlayedWithOneBlubby(outside)) << outside;
        field->setPlayedWithOneBlubby(outside, manager->fieldData);
    }
    EXPECT_EQ(store.value("select day_play_num from userBlubby where blubby_id = 1003"), "2");
}

TEST_F(DataManagerTest, VisitTimeIsNow) {
    // The clock is frozen so that the stored second can be compared exactly.
    engine::Clock::freezeAt(1767225600);
    manager->updateVisitTime();
    EXPECT_EQ(store.value("select last_visit_time from userStatus"), "1767225600");
}

TEST_F(DataManagerTest, RegistersEveryTableButMaster) {
    std::vector<std::string> names;
    for (const auto& [name, accessor] : manager->tableAccessors) {
        EXPECT_EQ(accessor->tableName, name);
        names.push_back(name);
    }
    // The names are compared in the order the accessors are iterated, so a new table belongs at
    // its sorted position in this list.
    EXPECT_EQ(names, (std::vector<std::string>{"blubby", "expandion", "food", "parameter", "toy", "treasure",
                                                "userBlubby", "userField", "userFood", "userPhoto", "userSchedule",
                                                "userSetting", "userShell", "userStatus", "userToy", "userTreasure"}));
    EXPECT_EQ(MasterDAO::getInstance()->getOneDataById(1, "version"), "0") << "copyDB2Data loads master too";
}

} // namespace
