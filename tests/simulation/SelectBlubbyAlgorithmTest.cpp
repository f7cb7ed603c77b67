// Visitor selection over small terraces written by each test. Probabilities are checked over
// many seeded draws with a margin of several standard deviations.
#include "SimulationFixture.h"
#include "base/MyUtility.h"
#include "simulation/SelectBlubbyAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>

using namespace simtest;

namespace {

constexpr int kFood2 = 3002;   // not the never-ending food, so the mother may come
constexpr int kDraws = 4000;

class Selection : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.started); }

    // Visitors of one window at `toyTag` on place 0, hour 12, on an empty terrace.
    std::vector<int> window(int toyTag, int place = 0, int hour = 12, int foodTag = kFood2, int foodRest = 100) {
        return select->selectBlubbys(toyTag, foodRest, foodTag, place, hour, 0, 30);
    }

    // How often each creature came in `draws` one-attempt windows (empty slots not counted).
    std::map<int, int> arrivals(int toyTag, int draws = kDraws) {
        std::map<int, int> seen;
        srand48(7);
        for (int i = 0; i < draws; ++i) {
            select->resetBlubbyNumVec(60);
            for (int tag : window(toyTag)) {
                if (tag != 0) ++seen[tag];
            }
        }
        return seen;
    }

    // True when `share` of `draws` is within five standard deviations of probability p.
    static bool near(int share, int draws, double p) {
        const double sd = std::sqrt(draws * p * (1 - p));
        return std::abs(share - draws * p) <= 5 * sd + 1;
    }

    SimulationFixture sim;
    SelectBlubbyAlgorithm* select = SelectBlubbyAlgorithm::getInstance();
};

} // namespace

// --- draws --------------------------------------------------------------------------------------

TEST(RandomDraws, IndexByRunningSumOfWeights) {
    const std::vector<int> weights = {10, 20, 70};
    const struct { int x; int index; } cases[] = {{0, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {100, 2}, {101, 3}};
    for (const auto& c : cases) EXPECT_EQ(MyUtility::getIndexByRandNum(weights, c.x), c.index) << "x = " << c.x;
    EXPECT_EQ(MyUtility::getIndexByRandNum({}, 1), 0);
    EXPECT_EQ(MyUtility::getIndexByRandNum({0, 0, 5}, 0), 0);   // a zero width still holds the value 0
}

TEST(RandomDraws, PermutationIsWholeSeededAndUniform) {
    srand48(99);
    const std::vector<int> first = MyUtility::getRandomNumVec(14);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(14);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    srand48(99);
    EXPECT_EQ(MyUtility::getRandomNumVec(14), first);
    EXPECT_TRUE(MyUtility::getRandomNumVec(0).empty());

    // Every place is first in about one order in 14.
    std::vector<int> firstCount(14, 0);
    const int draws = 14000;
    for (int i = 0; i < draws; ++i) ++firstCount[static_cast<size_t>(MyUtility::getRandomNumVec(14)[0])];
    for (int place = 0; place < 14; ++place) {
        const double sd = std::sqrt(draws * (1.0 / 14) * (13.0 / 14));
        EXPECT_NEAR(firstCount[static_cast<size_t>(place)], draws / 14.0, 5 * sd) << "place " << place;
    }
}

// --- conditions ---------------------------------------------------------------------------------

TEST_F(Selection, ConditionsOfOneCreature) {
    sim.addCreature(creature(1).fromLevel(2));
    sim.addCreature(creature(2).onlyAt("4,5"));
    sim.addCreature(creature(3).hours(22, 3));
    sim.addCreature(creature(4).hours(6, 18));
    sim.addCreature(creature(5).friendsWith("1,20,2,30"));
    sim.addCreature(creature(6));
    sim.ready();
    sim.setStatus("expansion_level = 1");
    sim.setFriendPoint(1001, 20);
    sim.setFriendPoint(1002, 29);

    EXPECT_FALSE(select->isSatisfiedExpansionLevelCondition(1));
    sim.setStatus("expansion_level = 2");
    EXPECT_TRUE(select->isSatisfiedExpansionLevelCondition(1));

    EXPECT_TRUE(select->isSatisfiedToyCondition(2, 2005));
    EXPECT_FALSE(select->isSatisfiedToyCondition(2, 2006));
    EXPECT_TRUE(select->isSatisfiedToyCondition(6, 2006));

    for (int hour = 0; hour < 24; ++hour) EXPECT_FALSE(select->isSatisfiedVisitTimeCondition(3, hour)) << hour;
    EXPECT_FALSE(select->isSatisfiedVisitTimeCondition(4, 5));
    EXPECT_TRUE(select->isSatisfiedVisitTimeCondition(4, 6));
    EXPECT_TRUE(select->isSatisfiedVisitTimeCondition(4, 18));
    EXPECT_FALSE(select->isSatisfiedVisitTimeCondition(4, 19));

    EXPECT_FALSE(select->isSatisfiedFriendPointCondition(5));   // creature 2 has 29 of 30
    sim.setFriendPoint(1002, 30);
    EXPECT_TRUE(select->isSatisfiedFriendPointCondition(5));
    EXPECT_TRUE(select->isSatisfiedFriendPointCondition(6));

    // Unknown creatures never qualify.
    EXPECT_FALSE(select->isSelectableBlubby(0, 2001, 100, kFood2, 0, 12));
    EXPECT_FALSE(select->isSelectableBlubby(99, 2001, 100, kFood2, 0, 12));
}

TEST_F(Selection, MotherAndCarriedCreature) {
    for (int id = 1; id <= 29; ++id) sim.addCreature(creature(id));
    sim.ready();
    const struct { int foodRest; int foodTag; bool alreadyCame; bool selectable; } mother[] = {
        {30, kFood2, false, true}, {0, 3003, false, true}, {31, kFood2, false, false},
        {30, 3001, false, false}, {30, kFood2, true, false},
    };
    for (const auto& c : mother) {
        select->isMotherSelected = c.alreadyCame;
        EXPECT_EQ(select->isSatisfiedSpecialCondition(9, c.foodRest, c.foodTag, 0), c.selectable)
            << "rest " << c.foodRest << " food " << c.foodTag << " came " << c.alreadyCame;
    }
    select->isMotherSelected = false;
    for (int place = 0; place < 14; ++place) {
        const bool carriedHere = place == 4 || place == 5 || place == 9 || place == 10 || place == 11;
        EXPECT_EQ(select->isSatisfiedSpecialCondition(29, 100, kFood2, place), carriedHere) << place;
        EXPECT_TRUE(select->isSatisfiedSpecialCondition(28, 100, kFood2, place));
    }
}

// --- one window ---------------------------------------------------------------------------------

TEST_F(Selection, SmallToyPlacesTakeOnlySizeOneToys) {
    sim.addCreature(creature(1));
    sim.addToy(toy(1).sized(1).attempts(3));
    sim.addToy(toy(2).sized(2).attempts(3));
    sim.addFood(food(2));
    sim.ready();
    for (int place : {1, 7, 10, 13}) {
        EXPECT_EQ(window(2002, place), std::vector<int>(5, 0)) << place;
        EXPECT_EQ(window(2001, place), (std::vector<int>{1001, 1001, 1001, 0, 0})) << place;
    }
    EXPECT_EQ(window(2002, 0), (std::vector<int>{1001, 1001, 1001, 0, 0}));
}

TEST_F(Selection, TwinsAreAloneAtTheirToys) {
    EXPECT_EQ(select->orderFieldData({1001, 1026, 1001, 0, 0}, 2025), (std::vector<int>{1026, 0, 0, 0, 0}));
    EXPECT_EQ(select->orderFieldData({1001, 1026, 1001, 0, 0}, 2023), (std::vector<int>{1001, 1026, 1001, 0, 0}));
    EXPECT_EQ(select->orderFieldData({1001, 1001, 0, 0, 0}, 2024), (std::vector<int>{1001, 1001, 0, 0, 0}));
    EXPECT_TRUE(select->isSelectedMotherBlubby({0, 0, 1009, 0, 0}));
    EXPECT_FALSE(select->isSelectedMotherBlubby({1001, 0, 0, 0, 0}));
}

TEST_F(Selection, CrowdingDecidesWhetherAnybodyComes) {
    sim.addFood(food(1).crowding(1, 4));
    sim.ready();
    auto& p = SimulationFixture::params();
    p.blubbysForFood1 = {0, 0, 10, 20, 0};   // weights of occupancies 0..4

    select->resetBlubbyNumVec(100);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(select->isExistBlubby(0, 30, 3001));   // below the minimum

    for (int i = 0; i < 5; ++i) select->addBlubbyNumVec(1001, 0, 30);
    select->addBlubbyNumVec(0, 0, 30);   // an empty slot counts nobody
    EXPECT_EQ(select->blubbyNumVec[29], 5);
    EXPECT_EQ(select->blubbyNumVec[30], 0);
    for (int i = 0; i < 200; ++i) ASSERT_FALSE(select->isExistBlubby(0, 30, 3001));   // above the maximum

    // Average 1.5: the occupancies above it (2, 3, 4) weigh 30, and r in 1..100 must stay below.
    select->resetBlubbyNumVec(100);
    select->addBlubbyNumVec(1001, 0, 30);
    select->addBlubbyNumVec(1001, 15, 15);
    srand48(3);
    int came = 0;
    for (int i = 0; i < kDraws; ++i) came += select->isExistBlubby(0, 30, 3001) ? 1 : 0;
    EXPECT_TRUE(near(came, kDraws, 0.29)) << came;

    // Foods 3002 and 3003 have crowding tables of their own.
    p.blubbysForFood2 = {100, 100, 100, 100, 100};
    sim.addFood(food(2).crowding(1, 4));
    select->resetBlubbyNumVec(100);
    select->addBlubbyNumVec(1001, 0, 30);
    select->addBlubbyNumVec(1001, 15, 15);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(select->isExistBlubby(0, 30, 3002));
}

// --- who comes ----------------------------------------------------------------------------------

TEST_F(Selection, CertainFavouriteAlwaysComesToItsToy) {
    sim.addCreature(creature(1).likes("1"));
    sim.addCreature(creature(2).likes("3,1"));
    sim.addCreature(creature(3).likes("1").hours(0, 5));   // a favourite, but not at noon
    sim.addCreature(creature(4));
    sim.addToy(toy(1));
    sim.addToy(toy(2));
    sim.addFood(food(2));
    SimulationFixture::params().favoriteToyProb = 100;
    sim.ready();

    const auto atFavourite = arrivals(2001);
    EXPECT_EQ(atFavourite.count(1003), 0u);
    EXPECT_EQ(atFavourite.count(1004), 0u);
    EXPECT_TRUE(near(atFavourite.at(1001), kDraws, 0.5));
    EXPECT_TRUE(near(atFavourite.at(1002), kDraws, 0.5));

    // Nobody's favourite: the rarity draw decides among everybody who qualifies.
    const auto elsewhere = arrivals(2002);
    EXPECT_EQ(elsewhere.count(1003), 0u);
    for (int tag : {1001, 1002, 1004}) EXPECT_TRUE(near(elsewhere.at(tag), kDraws, 1.0 / 3)) << tag;
}

TEST_F(Selection, FavouritesPlayNoPartAtZeroPercent) {
    sim.addCreature(creature(1).likes("1"));
    sim.addCreature(creature(2));
    sim.addToy(toy(1));
    sim.addFood(food(2));
    sim.ready();
    const auto seen = arrivals(2001);
    EXPECT_TRUE(near(seen.at(1001), kDraws, 0.5));
    EXPECT_TRUE(near(seen.at(1002), kDraws, 0.5));
}

TEST_F(Selection, ThirtyPercentFavouriteChance) {
    sim.addCreature(creature(1).likes("1").rarity(2));   // comes only as the favourite
    sim.addCreature(creature(2));
    sim.addToy(toy(1));
    sim.addFood(food(2));
    SimulationFixture::params().favoriteToyProb = 30;
    SimulationFixture::params().rareBlubbyProb = {100, 0};
    sim.ready();
    EXPECT_TRUE(near(arrivals(2001).at(1001), kDraws, 0.30));
}

TEST_F(Selection, RarityFallsToALevelSomebodyCanComeAt) {
    sim.addCreature(creature(1).rarity(1));
    sim.addCreature(creature(2).rarity(2).fromLevel(4));   // level 2 exists but nobody qualifies
    sim.addCreature(creature(3).rarity(3).hours(0, 1));
    sim.addToy(toy(1));
    sim.addFood(food(2));
    SimulationFixture::params().rareBlubbyProb = {0, 0, 100};
    sim.ready();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(select->selectRareLevel(2001, 100, kFood2, 0, 12), 1);
    EXPECT_EQ(select->selectRareLevel(2001, 100, kFood2, 0, 0), 3);
    EXPECT_EQ(arrivals(2001, 200), (std::map<int, int>{{1001, 200}}));

    // A draw above every weight starts beyond the last level and falls the same way.
    SimulationFixture::params().rareBlubbyProb = {0, 0, 0};
    EXPECT_EQ(select->selectRareLevel(2001, 100, kFood2, 0, 0), 3);
    EXPECT_EQ(select->selectRareLevel(2001, 100, kFood2, 0, 12), 1);

    // Nobody qualifies at the level asked for: nobody comes.
    EXPECT_EQ(select->selectBlubbyByRareLevel(2, 2001, 100, kFood2, 0, 12), 0);
}

TEST_F(Selection, RarityWeightsShareTheArrivals) {
    sim.addCreature(creature(1).rarity(1));
    sim.addCreature(creature(2).rarity(2));
    sim.addCreature(creature(3).rarity(2));
    sim.addToy(toy(1));
    sim.addFood(food(2));
    SimulationFixture::params().rareBlubbyProb = {70, 30};
    sim.ready();
    const auto seen = arrivals(2001);
    EXPECT_TRUE(near(seen.at(1001), kDraws, 0.70));
    EXPECT_TRUE(near(seen.at(1002), kDraws, 0.15));
    EXPECT_TRUE(near(seen.at(1003), kDraws, 0.15));
}

TEST_F(Selection, MotherComesOncePerRun) {
    for (int id = 1; id <= 9; ++id) sim.addCreature(creature(id).rarity(id == 9 ? 1 : 2));
    sim.addToy(toy(1).attempts(5));
    sim.addFood(food(2));
    SimulationFixture::params().rareBlubbyProb = {100, 0};
    sim.ready();
    EXPECT_EQ(window(2001, 0, 12, kFood2, 30), (std::vector<int>(5, 1009)));   // the same creature may fill every slot
    select->isMotherSelected = true;
    EXPECT_EQ(window(2001, 0, 12, kFood2, 30), std::vector<int>(5, 0));
    select->isMotherSelected = false;
    EXPECT_EQ(window(2001, 0, 12, kFood2, 31), std::vector<int>(5, 0));
    EXPECT_EQ(window(2001, 0, 12, 3001, 30), std::vector<int>(5, 0));
}

TEST_F(Selection, StayTimesOfTheServedFood) {
    sim.addFood(food(1).stays(20, 60));
    sim.ready();
    srand48(11);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[select->selectStayTimeMin()];
    EXPECT_EQ(seen.begin()->first, 20);
    EXPECT_EQ(seen.rbegin()->first, 59);
    // 20..39 come from both a low and a direct draw, 40..59 only from a direct one.
    EXPECT_TRUE(near(seen[25], 6000, 2.0 / 60));
    EXPECT_TRUE(near(seen[45], 6000, 1.0 / 60));
}

// Master data outside its limits must not stop the planning run: a stay draw of "at least 0"
// minutes (modulo 0, or a window of 0 minutes that never ends the loop), more attempts than
// slots, a toy or food that has no row.
TEST_F(Selection, MasterDataBeyondItsLimitsStaysHarmless) {
    sim.addCreature(creature(1));
    sim.addToy(toy(1).attempts(7));
    sim.addFood(food(1).stays(0, 0));
    sim.addFood(food(2));
    sim.ready();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(select->selectStayTimeMin(), 1);
    EXPECT_EQ(window(2001), std::vector<int>(5, 1001));
    EXPECT_EQ(window(2099), std::vector<int>(5, 0));
    EXPECT_EQ(window(2001, 0, 12, 3099), std::vector<int>(5, 0));

    sim.serveFood(3001, 10);   // 12 minutes of food in windows of 1 minute
    sim.putToy(0, 2001);
    DataManager::getInstance()->ExecuteBlubbyAlgorithm();
    EXPECT_EQ(sim.store.value("select count(*) || ',' || sum(stay_minute_time) from userSchedule"), "12,12");
}
