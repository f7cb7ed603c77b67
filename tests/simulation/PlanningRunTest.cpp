// The planning run: windows until the food is gone, one schedule row per window, the food
// notification interval, the mother's early end, and the run landing whole or not at all.
#include "KillTest.h"
#include "SimulationFixture.h"

#include "base/MyUtility.h"

using namespace simtest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

class Planning : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started);
        SimulationFixture::params().rareBlubbyProb = {100};
        if (KillTest::inChild()) return;
        sim.addCreature(creature(1).onlyAt("1"));
        sim.addToy(toy(1));
        sim.addToy(toy(2));
        sim.addFood(food(1).stays(25, 1).lasts(120));
        sim.addFood(food(2).stays(40, 1).lasts(400));
        sim.addFood(food(3));
        sim.ready();
    }

    Rows schedule(const std::string& columns = "position_index, blubby_ids, toy_tag, food_tag, stay_minute_time, end_time") {
        return sim.store.query("select " + columns + " from userSchedule order by id");
    }

    SimulationFixture sim;
    DataManager* manager = DataManager::getInstance();
};

std::string at(int minutes) { return n(kStart + minutes * 60); }

} // namespace

TEST_F(Planning, WindowsUntilTheFoodIsGone) {
    sim.serveFood(3001, 50);   // half of 120 minutes
    sim.putToy(4, 2001);
    manager->ExecuteBlubbyAlgorithm();
    EXPECT_EQ(schedule(), (Rows{{"4", "1001,0,0,0,0", "2001", "3001", "25", at(25)},
                                {"4", "1001,0,0,0,0", "2001", "3001", "25", at(50)},
                                {"4", "1001,0,0,0,0", "2001", "3001", "10", at(60)}}));
    EXPECT_EQ(sim.status("local_push_interval_food"), "3600");
    // The field data went to the table first.
    EXPECT_EQ(sim.store.value("select toy_tag from userField where position_index = 4"), "2001");
}

TEST_F(Planning, EveryPlaceWithAToyIsPlanned) {
    sim.serveFood(3001, 50);
    sim.putToy(0, 2001);
    sim.putToy(9, 2002);   // nobody comes to toy 2: its windows are empty
    manager->ExecuteBlubbyAlgorithm();
    EXPECT_EQ(sim.store.query("select position_index, blubby_ids, count(*) from userSchedule group by position_index"),
              (Rows{{"0", "1001,0,0,0,0", "3"}, {"9", "0,0,0,0,0", "3"}}));
}

TEST_F(Planning, NoToysOrNoFood) {
    sim.serveFood(3001, 50);
    manager->ExecuteBlubbyAlgorithm();
    EXPECT_TRUE(schedule().empty());
    EXPECT_EQ(sim.status("local_push_interval_food"), "3600");

    // An empty bowl plans nothing and keeps the interval of the last run.
    sim.serveFood(3001, 0);
    sim.putToy(4, 2001);
    manager->ExecuteBlubbyAlgorithm();
    EXPECT_TRUE(schedule().empty());
    EXPECT_EQ(sim.status("local_push_interval_food"), "3600");
}

TEST_F(Planning, ASecondRunReplacesTheFirst) {
    sim.serveFood(3001, 50);
    sim.putToy(4, 2001);
    manager->ExecuteBlubbyAlgorithm();
    sim.putToy(4, 0);
    sim.putToy(6, 2001);
    manager->ExecuteBlubbyAlgorithm();
    EXPECT_EQ(sim.store.query("select distinct position_index from userSchedule"), (Rows{{"6"}}));
    EXPECT_EQ(schedule("id").front(), Rows::value_type{"1"});   // a fresh table
}

TEST_F(Planning, VisitorsFollowTheHourAtTheWindowsEnd) {
    sim.addCreature(creature(2).hours(0, 0));   // comes only in windows ending between 00:00 and 00:59
    sim.ready();
    engine::Clock::freezeAt(kStart - 3600);    // 23:00
    sim.serveFood(3002, 30);                   // 30 % of 400 minutes: 120, in windows of 40 ending 23:40, 00:20, 01:00
    sim.putToy(4, 2002);
    manager->ExecuteBlubbyAlgorithm();
    EXPECT_EQ(schedule("blubby_ids, end_time"),
              (Rows{{"0,0,0,0,0", at(-20)}, {"1002,0,0,0,0", at(20)}, {"0,0,0,0,0", at(60)}}));
}

// The mother ends the feeding: she is planned once, and every other place is planned again up
// to her departure, without keeping what the first pass planned for it.
TEST_F(Planning, TheMotherEndsTheRunEarly) {
    for (int id = 2; id <= 8; ++id) sim.addCreature(creature(id).onlyAt("3"));   // never here
    sim.addCreature(creature(9).onlyAt("2"));   // the mother, alone at toy 2
    sim.ready();
    sim.serveFood(3002, 30);   // 120 minutes in windows of 40

    // The run's order of places, drawn right after seeding: the mother's place is the fourth.
    srand48(engine::Clock::microseconds());
    const std::vector<int> order = MyUtility::getRandomNumVec(14);
    for (int place : order) sim.putToy(place, 2001);
    sim.putToy(order[3], 2002);
    manager->ExecuteBlubbyAlgorithm();

    EXPECT_EQ(sim.status("local_push_interval_food"), "2400");
    EXPECT_EQ(sim.store.query("select position_index, stay_minute_time, end_time from userSchedule where "
                              "blubby_ids like '%1009%'"),
              (Rows{{n(order[3]), "40", at(40)}}));
    EXPECT_EQ(sim.store.value("select count(*) from userSchedule where position_index = " + n(order[3])), "1");
    // Every other place: one window of 40 minutes, whether planned before or after the mother came.
    EXPECT_EQ(sim.store.query("select count(*), sum(stay_minute_time), max(end_time) from userSchedule "
                              "where position_index <> " + n(order[3]) + " group by position_index"),
              Rows(13, {"1", "40", at(40)}));
    EXPECT_FALSE(SelectBlubbyAlgorithm::getInstance()->isMotherSelected);
    EXPECT_EQ(SelectBlubbyAlgorithm::getInstance()->getIdxMotherAppeared(), order[3]);
}

TEST_F(Planning, ScheduleRowText) {
    UserScheduleDAO::getInstance()->insertSchedule(25, {1001, 0, 1026, 0, 0}, 3002, 2024, 11, 1767227100L);
    EXPECT_EQ(schedule(), (Rows{{"11", "1001,0,1026,0,0", "2024", "3002", "25", "1767227100"}}));
}

// The run is one transaction: a process killed in the middle leaves the previous plan.
TEST_F(Planning, TheRunIsWhole) {
    if (KillTest::inChild()) {
        for (int place = 0; place < 14; ++place) sim.putToy(place, 2001 + place % 2);
        KillTest::armChild();
        manager->ExecuteBlubbyAlgorithm();
        return;
    }
    sim.serveFood(3002, 100);   // 400 minutes
    sim.putToy(2, 2001);
    manager->ExecuteBlubbyAlgorithm();   // the plan before
    sim.serveFood(3002, 80);
    KillTest(sim.store, {"userSchedule", "userStatus", "userField"}).checkEveryCut();
}
