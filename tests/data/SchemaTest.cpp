// The tables of a first start and of a start on an existing database.

#include "data/BlubbyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserTreasureDAO.h"
#include "engine/device/Clock.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr long long kJan12Noon = 1768219200;   // 2026-01-12 12:00:00 UTC

// The store is not started in SetUp, since the start is what most cases examine; each one calls it
// when it needs to.
class SchemaTest : public ::testing::Test {
protected:
    // The first userStatus row holds the current time and date text, so the clock has to stand
    // still before any start for the exact rows below to match.
    void SetUp() override {
        engine::Clock::pinTimeZone("UTC");
        engine::Clock::freezeAt(kJan12Noon);
    }
    testsupport::GameStore store;
};

TEST_F(SchemaTest, FirstStartWritesTheFirstRows) {
    ASSERT_TRUE(store.start().ok());
    // A start alone fills only tables whose first rows are fixed. The master tables stay empty
    // until an import, and so do userBlubby and userTreasure, whose rows are made from the master.
    const std::pair<const char*, const char*> counts[] = {
        {"master", "1"}, {"userSetting", "1"}, {"userFood", "3"}, {"userField", "14"}, {"userStatus", "1"},
        {"userToy", "0"}, {"userPhoto", "0"}, {"userShell", "0"}, {"userSchedule", "0"}, {"userBlubby", "0"},
        {"userTreasure", "0"}, {"toy", "0"}, {"food", "0"}, {"blubby", "0"}, {"expandion", "0"},
        {"treasure", "0"}, {"parameter", "0"},
    };
    for (const auto& [table, count] : counts) {
        EXPECT_EQ(store.value(std::string("select count(*) from ") + table), count) << table;
    }
    // These queries select every column, so they also hold the column order. A column added to one
    // of these tables needs its first value added here.
    EXPECT_EQ(store.query("select * from master"), (Rows{{"1", "0", "0", "0", "0"}}));
    EXPECT_EQ(store.query("select * from userSetting"), (Rows{{"1", "default_name", "1", "1", "1"}}));
    EXPECT_EQ(store.query("select * from userFood"), (Rows{{"1", "3001", "-1", "1"}, {"2", "3002", "0", "0"}, {"3", "3003", "0", "0"}}));
    EXPECT_EQ(store.query("select * from userField where id = 1"), (Rows{{"1", "0", "0,0,0,0,0", "0,0,0,0,0", "0", "0", "0", "3001"}}));
    // position_index counts from 0 while id counts from 1, so the last of the 14 rows holds 13.
    EXPECT_EQ(store.query("select id, position_index from userField where id = 14"), (Rows{{"14", "13"}}));
    const std::string now = std::to_string(kJan12Noon);
    EXPECT_EQ(store.query("select * from userStatus"),
              (Rows{{"1", "600", "60", "0", now, "112", now, "3001", "0", "0", "0", "0", "0", "0", "0", "99999999"}}));
}

TEST_F(SchemaTest, DateTextJoinsMonthAndDayWithoutZeros) {
    // Month 1 with day 12 and month 11 with day 2 both give 112. The text can be compared for
    // equality, but it cannot be turned back into a date or put in order.
    const std::pair<long long, const char*> cases[] = {
        {kJan12Noon, "112"},      // January 12
        {1762084800, "112"},      // November 2, 2025
        {1764936000, "125"},      // December 5, 2025
        {1767225600, "11"},       // January 1, 2026
    };
    for (const auto& [when, text] : cases) {
        engine::Clock::freezeAt(when);
        EXPECT_EQ(UserStatusDAO::todayDateText(), text) << when;
    }
}

TEST_F(SchemaTest, StartingAgainInsertsNothing) {
    ASSERT_TRUE(store.start().ok());
    // 5 differs from the initial 600, so the last check can tell a kept row from one written anew.
    ASSERT_EQ(UserStatusDAO::getInstance()->updateData("normal_shell = 5", "id = 1"), 0);
    // Closing makes the second start open the existing file again instead of going on with the
    // open connection.
    Database::getInstance().close();
    ASSERT_TRUE(store.start().ok());
    EXPECT_EQ(store.value("select count(*) from userFood"), "3");
    EXPECT_EQ(store.value("select count(*) from userField"), "14");
    EXPECT_EQ(store.value("select normal_shell from userStatus"), "5");
}

TEST_F(SchemaTest, EmptiedUserTableGetsItsFirstRowsAgain) {
    ASSERT_TRUE(store.start().ok());
    // Removing the only row leaves the table in place but empty. The next start fills it again, so
    // first rows depend on the table being empty and not on the file being new.
    ASSERT_EQ(UserStatusDAO::getInstance()->deleteData("id = 1"), 0);
    ASSERT_TRUE(store.start().ok());
    EXPECT_EQ(store.value("select normal_shell from userStatus"), "600");
}

// After each import the creatures and treasures new to the master get their rows; old rows keep their counters.
TEST_F(SchemaTest, CreatureAndTreasureRowsFollowTheMaster) {
    ASSERT_TRUE(store.start().ok());
    // Stands in for a master import of n creatures and n treasures, followed by the step that adds
    // the player's rows. An ASSERT that fails inside ends only this lambda, not the test.
    const auto importCreatures = [](int n) {
        std::vector<Row> creatures, treasures;
        for (int i = 1; i <= n; ++i) {
            // Only the id matters here; the other 15 columns are filled with 0 so that the row has
            // its full width.
            creatures.push_back(Row(16, "0"));
            creatures.back()[0] = std::to_string(i);
            treasures.push_back(Row{std::to_string(i), "t", "d", "f", std::to_string(1000 + i)});
        }
        // The master tables are rebuilt each time because the second import brings ids 1 to 30
        // again, and those would clash with the rows already there.
        BlubbyDAO::getInstance()->dropTable();
        BlubbyDAO::getInstance()->createTable();
        BlubbyDAO::getInstance()->setRows(creatures);
        ASSERT_EQ(BlubbyDAO::getInstance()->insertParseData(), 0);
        TreasureDAO::getInstance()->dropTable();
        TreasureDAO::getInstance()->createTable();
        TreasureDAO::getInstance()->setRows(treasures);
        ASSERT_EQ(TreasureDAO::getInstance()->insertParseData(), 0);
        // This has to follow both imports, since it reads the new master rows to find which
        // creatures and treasures the player has no row for yet.
        UserBlubbyDAO::getInstance()->insertInitData();
        UserTreasureDAO::getInstance()->insertInitData();
    };
    importCreatures(30);
    EXPECT_EQ(store.query("select min(id), max(id), min(blubby_id), max(blubby_id), count(*) from userBlubby"),
              (Rows{{"1", "30", "1001", "1030", "30"}}));
    // The 7 marks a row from the first import. Had the second import rewritten row 3 instead of
    // only adding rows 31 and 32, it would be lost.
    ASSERT_EQ(UserBlubbyDAO::getInstance()->updateData("meet_num = 7", "id = 3"), 0);
    importCreatures(32);
    EXPECT_EQ(store.value("select count(*) from userBlubby"), "32");
    EXPECT_EQ(store.value("select blubby_id from userBlubby where id = 32"), "1032");
    EXPECT_EQ(store.value("select meet_num from userBlubby where id = 3"), "7");
    // The player's treasure ids are 4000 plus the master id, so 32 treasures end at 4032, just as
    // creature 32 becomes 1032.
    EXPECT_EQ(store.query("select count(*), max(treasure_id) from userTreasure"), (Rows{{"32", "4032"}}));
}

} // namespace
