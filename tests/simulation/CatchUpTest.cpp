// The catch-up on return: schedule rows placed around the clock (ended, current, future) turn
// into gifts, meetings, the place's visitors and the food level; every window is paid once.
#include "KillTest.h"
#include "SimulationFixture.h"

#include "base/MyUtility.h"

#include <map>

using namespace simtest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr int kPlace = 3;

class CatchUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started);
        SimulationFixture::params().rareBlubbyProb = {100};
        if (KillTest::inChild()) return;
        for (int id = 1; id <= 9; ++id) sim.addCreature(creature(id));
        sim.addToy(toy(1).attempts(2));
        sim.addToy(toy(2));
        sim.addFood(food(1).stays(25, 1).lasts(120));
        sim.addFood(food(2).stays(25, 1).lasts(120));
        sim.addFood(food(3));
        sim.ready();
        sim.serveFood(3001, 100);
    }

    // A schedule row of place kPlace with toy 2001 ending `endsIn` minutes from now.
    void plan(int endsIn, const std::string& visitors, int stay = 30, int toyTag = 2001, int foodTag = 3001) {
        UserScheduleDAO::getInstance()->insertData(
            "position_index,blubby_ids,toy_tag,food_tag,stay_minute_time,end_time",
            n(kPlace) + ",'" + visitors + "'," + n(toyTag) + "," + n(foodTag) + "," + n(stay) + "," +
                n(engine::Clock::now() + endsIn * 60));
    }

    // What the place shows, in `userField` and in memory, from earlier windows.
    void show(const std::string& visitors, long long shownUntil, int stay = 30, int toyTag = 2001) {
        UserFieldDAO::getInstance()->updateData("toy_tag = " + n(toyTag) + ", blubby_ids = '" + visitors +
                                                    "', scheduler_time = " + n(shownUntil) + ", stay_minute = " + n(stay),
                                                "position_index = " + n(kPlace));
        DataManager::getInstance()->copyOneDataDB2Field(kPlace);
    }

    Rows gifts() { return sim.store.query("select blubby_id, toy_id from userShell order by id"); }
    std::string meetings() { return sim.store.value("select group_concat(meet_num) from userBlubby order by id"); }
    std::vector<int> visitors() { return DataManager::getInstance()->fieldData[kPlace].blubby_ids; }
    std::string fieldRow() {
        return sim.store.value("select blubby_ids || ' ' || is_played || ' ' || scheduler_time || ' ' || stay_minute || ' ' "
                               "|| food_tag from userField where position_index = " + n(kPlace));
    }

    SimulationFixture sim;
    UserScheduleDAO* schedule = UserScheduleDAO::getInstance();
};

} // namespace

TEST_F(CatchUp, FoodLevelFromTheTimeItWasPutOut) {
    const struct { int rest; int minutesAgo; std::string after; } cases[] = {
        {100, 30, "75"}, {100, 150, "0"}, {100, 0, "100"}, {60, 30, "75"}, {0, 10, "0"},
    };
    for (const auto& c : cases) {
        sim.serveFood(3001, c.rest, c.minutesAgo);
        schedule->getAndInsertFieldData();
        EXPECT_EQ(sim.status("food_rest"), c.after) << c.rest << "% put out " << c.minutesAgo << " minutes ago";
    }
    // An empty bowl is never refilled by the clock.
    schedule->getAndInsertFieldData();
    EXPECT_EQ(sim.status("food_rest"), "0");

    // A food that lasts no time at all is simply gone (instead of a division by zero).
    FoodDAO::getInstance()->updateData("food_empty_time = 0", "food_tag = 3001");
    sim.serveFood(3001, 100, 5);
    schedule->getAndInsertFieldData();
    EXPECT_EQ(sim.status("food_rest"), "0");
}

TEST_F(CatchUp, AWindowStillShownGoesOn) {
    show("1002,0,0,0,0", engine::Clock::now() + 600);
    DataManager::getInstance()->fieldData[kPlace].blubby_ids = {1005, 0, 0, 0, 0};   // not what the table says
    plan(5, "1001,0,0,0,0");
    schedule->getAndInsertFieldData();
    EXPECT_EQ(visitors(), (std::vector<int>{1002, 0, 0, 0, 0}));
    EXPECT_TRUE(gifts().empty());
    EXPECT_EQ(schedule->countAllDBData(), 1);
}

TEST_F(CatchUp, EndedWindowsBecomeGiftsAndTheCurrentOneIsShown) {
    show("1002,0,0,0,0", engine::Clock::now() - 3600);
    plan(-50, "1003,1004,0,0,0");
    plan(-20, "1005,0,0,0,0");
    plan(10, "1006,1007,0,0,0", 30);
    plan(40, "1008,0,0,0,0");
    schedule->getAndInsertFieldData();

    // The window shown before, then the ended rows in order.
    EXPECT_EQ(gifts(), (Rows{{"1002", "2001"}, {"1003", "2001"}, {"1004", "2001"}, {"1005", "2001"}}));
    EXPECT_EQ(visitors(), (std::vector<int>{1006, 1007, 0, 0, 0}));
    EXPECT_EQ(fieldRow(), "1006,1007,0,0,0 0,0,0,0,0 " + n(engine::Clock::now() + 600) + " 30 3001");
    // Meetings: the ended windows and the one now shown; the shown one from before was counted when it came.
    EXPECT_EQ(meetings(), "0,0,1,1,1,1,1,0,0");
    // Only the future row is left: ended rows are paid and the shown one is on the place.
    EXPECT_EQ(sim.store.query("select blubby_ids from userSchedule"), (Rows{{"1008,0,0,0,0"}}));
}

TEST_F(CatchUp, AnEndedPlanEmptiesThePlace) {
    show("1002,0,0,0,0", engine::Clock::now() - 3600);
    plan(-20, "0,0,0,0,0");   // nobody came: nothing to pay
    schedule->getAndInsertFieldData();
    EXPECT_EQ(gifts(), (Rows{{"1002", "2001"}}));
    EXPECT_EQ(visitors(), std::vector<int>(5, 0));
    EXPECT_EQ(sim.store.value("select blubby_ids from userField where position_index = " + n(kPlace)), "0,0,0,0,0");
    EXPECT_EQ(schedule->countAllDBData(), 0);
}

TEST_F(CatchUp, APlaceWhoseToyChangedFindsNoPlan) {
    show("1002,0,0,0,0", engine::Clock::now() - 3600, 30, 2002);
    plan(10, "1001,0,0,0,0");   // planned for toy 2001
    schedule->getAndInsertFieldData();
    EXPECT_EQ(gifts(), (Rows{{"1002", "2002"}}));
    EXPECT_EQ(visitors(), std::vector<int>(5, 0));
    EXPECT_EQ(schedule->countAllDBData(), 1);
}

TEST_F(CatchUp, TheMotherEndsTheFeeding) {
    sim.serveFood(3002, 100);
    show("0,0,0,0,0", 0);
    plan(-20, "1009,1001,0,0,0", 30, 2001, 3002);
    schedule->getAndInsertFieldData();
    // She leaves her gift against the food she came for.
    EXPECT_EQ(gifts(), (Rows{{"1009", "3002"}, {"1001", "2001"}}));
    EXPECT_EQ(sim.status("food_rest"), "0");

    // Shown now, she empties the bowl too.
    sim.serveFood(3002, 100);
    show("0,0,0,0,0", 0);
    plan(10, "1009,0,0,0,0", 30, 2001, 3002);
    schedule->getAndInsertFieldData();
    EXPECT_EQ(visitors(), (std::vector<int>{1009, 0, 0, 0, 0}));
    EXPECT_EQ(sim.status("food_rest"), "0");
}

// A launch after the process died in the foreground runs a second catch-up with no planning run
// between: the window shown by the first is paid once when it ends, and stays on the place
// (from `userField`) while it goes on.
TEST_F(CatchUp, TwoCatchUpsPayEveryWindowOnce) {
    show("1002,0,0,0,0", 0);   // there when the player left
    sim.serveFood(3001, 100);   // 120 minutes in windows of 25
    auto* manager = DataManager::getInstance();
    manager->ExecuteBlubbyAlgorithm();
    const Rows plan = sim.store.query("select blubby_ids, end_time from userSchedule where position_index = " + n(kPlace));
    ASSERT_EQ(plan.size(), 5u);

    engine::Clock::addOffsetSeconds(60 * 60);   // back after an hour: windows ending at 25 and 50 are over
    schedule->getAndInsertFieldData();
    const std::vector<int> shown = visitors();
    EXPECT_EQ(MyUtility::parseVecInt2Str(shown), plan[2][0]);

    engine::Clock::addOffsetSeconds(10 * 60);   // the process died; the next launch is at 70 minutes
    manager->copyDB2Field();
    schedule->getAndInsertFieldData();
    EXPECT_EQ(visitors(), shown) << "the window still going on is shown again";

    engine::Clock::addOffsetSeconds(60 * 60);   // and once more at 130 minutes: everything is over
    manager->copyDB2Field();
    schedule->getAndInsertFieldData();

    std::map<std::string, int> expected = {{"1002", 1}};   // the visitors there before the plan
    int planned = 0;
    for (const auto& window : plan) {
        for (int tag : MyUtility::parseString2VecInt(window[0], ',')) {
            if (tag != 0) ++expected[n(tag)], ++planned;
        }
    }
    std::map<std::string, int> paid;
    for (const auto& gift : sim.store.query("select blubby_id from userShell where toy_id = 2001")) ++paid[gift[0]];
    EXPECT_EQ(paid, expected);
    EXPECT_EQ(sim.store.value("select sum(meet_num) from userBlubby"), n(planned));   // each met once, when it came
}

// The catch-up is one transaction: killed in the middle, it leaves the state before.
TEST_F(CatchUp, TheCatchUpIsWhole) {
    if (KillTest::inChild()) {
        engine::Clock::addOffsetSeconds(70 * 60);
        KillTest::armChild();
        schedule->getAndInsertFieldData();
        return;
    }
    for (int place = 0; place < 14; ++place) DataManager::getInstance()->fieldData[place].toy_tag = 2001;
    DataManager::getInstance()->fieldData[kPlace].blubby_ids = {1002, 1003, 0, 0, 0};
    DataManager::getInstance()->ExecuteBlubbyAlgorithm();
    KillTest(sim.store, {"userShell", "userBlubby", "userField", "userSchedule", "userStatus"}).checkEveryCut();
}

// The catch-up writes its numbers and lists into the accessors' copies instead of reloading them
// after every write: after catch-ups of every kind (windows going on, ended, the mother's), each
// copy it touched is exactly what a fresh read of the file gives.
TEST_F(CatchUp, TheCopiesItChangedAreWhatTheFileHolds) {
    auto* manager = DataManager::getInstance();
    std::vector<SQLiteDAO*> touched = {UserStatusDAO::getInstance(), UserFieldDAO::getInstance(),
                                       UserBlubbyDAO::getInstance(), UserScheduleDAO::getInstance(),
                                       UserShellDAO::getInstance()};
    const auto copiesMatchTheFile = [&](const std::string& when) {
        for (SQLiteDAO* dao : touched) {
            const std::vector<Row> copy = dao->cachedRows();
            EXPECT_EQ(copy, dao->getAllDBData()) << dao->tableName << " " << when;
        }
    };
    for (int place = 0; place < 14; ++place) sim.putToy(place, 2001);
    const struct { int rest; int minutesAway; } trips[] = {{100, 30}, {100, 70}, {100, 200}, {30, 20}, {30, 200}};
    for (const auto& trip : trips) {
        if (trip.rest == 100 || trip.minutesAway == 20) sim.serveFood(3002, trip.rest);   // the mother comes at 30 %
        manager->ExecuteBlubbyAlgorithm();
        engine::Clock::addOffsetSeconds(trip.minutesAway * 60);
        schedule->getAndInsertFieldData();
        copiesMatchTheFile("after " + n(trip.minutesAway) + " minutes away at " + n(trip.rest) + " %");
    }
    EXPECT_GT(std::stoi(sim.store.value("select count(*) from userShell")), 20) << "the terrace should have been busy";
    EXPECT_EQ(sim.store.value("select count(*) from userShell where blubby_id = 1009") != "0", true)
        << "the mother should have come once";
}
