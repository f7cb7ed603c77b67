// Determinism: the same seed and the same hours of play give the same ledger, down to the last
// shell. The digest pins the order of every draw of the selection, the planning run and the
// gifts; a change that moves a draw changes it.
#include "SimulationFixture.h"

#include <algorithm>
#include <cstdint>

using namespace simtest;

namespace {

// A small terrace with every kind of condition, played for `hours` hours: away for an hour,
// back for the catch-up, away again.
std::string playLedger(int hours) {
    SimulationFixture sim;
    if (!sim.started) return "";
    auto& p = SimulationFixture::params();
    p.favoriteToyProb = 30;
    p.rareBlubbyProb = {70, 25, 5};
    p.rareGoldShellProb = {10, 20, 40};
    p.rareShellNum = {3, 6, 12};
    p.stayTimeSteps = {30, 30, 99939};
    p.shellNumForStayTime = {1, 2, 3};
    p.friendPointSteps = {29, 70, 1};
    p.presentShellFriendPoint = {2, 4, 6};
    p.blubbysForFood1 = {0, 25, 25, 25, 25, 20, 20, 20, 20, 10};
    p.blubbysForFood2 = p.blubbysForFood1;
    p.blubbysForFood3 = p.blubbysForFood1;
    sim.addCreature(creature(1).likes("1"));
    sim.addCreature(creature(2).likes("2,3"));
    sim.addCreature(creature(3).rarity(2).onlyAt("2"));
    sim.addCreature(creature(4).hours(6, 18));
    sim.addCreature(creature(5).rarity(3).friendsWith("1,3"));
    sim.addCreature(creature(6).rarity(2).fromLevel(1));
    sim.addCreature(creature(7));
    sim.addCreature(creature(8).rarity(3).likes("3"));
    sim.addCreature(creature(9).rarity(2));   // the mother
    sim.addToy(toy(1).attempts(2));
    sim.addToy(toy(2).sized(2).attempts(4));
    sim.addToy(toy(3).attempts(3));
    sim.addFood(food(1).crowding(1, 6).stays(20, 60).lasts(180));
    sim.addFood(food(2).crowding(2, 8).stays(30, 90).lasts(360));
    sim.addFood(food(3).crowding(3, 9).stays(40, 120).lasts(720));
    sim.ready();
    sim.serveFood(3002, 100);
    for (int place = 0; place < 14; ++place) sim.putToy(place, 2001 + place % 3);

    auto* manager = DataManager::getInstance();
    auto* schedule = UserScheduleDAO::getInstance();
    for (int hour = 0; hour < hours; ++hour) {
        manager->ExecuteBlubbyAlgorithm();
        engine::Clock::addOffsetSeconds(3600);
        schedule->getAndInsertFieldData();
    }
    std::string ledger;
    for (const auto& row : sim.store.query("select blubby_id, shell_num, shell_type, toy_id from userShell order by id")) {
        ledger += row[0] + "," + row[1] + "," + row[2] + "," + row[3] + "\n";
    }
    ledger += sim.store.value("select group_concat(meet_num || '/' || friend_point) from userBlubby order by id");
    ledger += " food " + sim.status("food_rest");
    return ledger;
}

uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

} // namespace

TEST(Determinism, SeedAndHoursGiveOneLedger) {
    const std::string ledger = playLedger(8);
    ASSERT_FALSE(ledger.empty());
    EXPECT_GT(std::count(ledger.begin(), ledger.end(), '\n'), 20) << "the terrace should have been busy";
    EXPECT_EQ(fnv1a(ledger), 1104484659159649704ull) << ledger;
}
