// The shipped master data plays: a terrace full of toys brings many different creatures, the
// rarer ones now and then, and never more visitors than a place holds.

#include "SimulationFixture.h"

#include "base/MyUtility.h"
#include "support/MasterDocument.h"

#include <map>
#include <set>

using namespace simtest;

TEST(ShippedContent, AFullTerraceBringsManyDifferentCreatures) {
    SimulationFixture sim;
    ASSERT_TRUE(sim.started);
    ASSERT_TRUE(DataManager::getInstance()->importMasterData(testsupport::MasterDocument::shippedText()));
    ParameterDAO::getInstance()->setParam();
    sim.setStatus("expansion_level = 4");

    // One toy of size 1 on every place, so that the places of big-toy pairs receive visitors too.
    const int toys[] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2009, 2010, 2011, 2013, 2014, 2015, 2016};
    std::map<int, int> visits;   // creature tag -> windows visited
    int windows = 0, emptyWindows = 0;
    for (int hour : {2, 8, 14, 20}) {
        engine::Clock::freezeAt(kStart + hour * 3600);
        sim.serveFood(3002, 100);
        for (int place = 0; place < DataManager::kPlaceCount; ++place) sim.putToy(place, toys[place]);
        DataManager::getInstance()->ExecuteBlubbyAlgorithm();
        for (const auto& row : sim.store.query("select blubby_ids from userSchedule")) {
            const auto tags = MyUtility::parseString2VecInt(row[0], ',');
            ASSERT_EQ(tags.size(), 5u);
            ++windows;
            int here = 0;
            for (int tag : tags) {
                if (tag == 0) continue;
                ++here;
                ++visits[tag];
            }
            emptyWindows += here == 0;
        }
    }
    int rare = 0;
    for (const auto& [tag, count] : visits) {
        rare += BlubbyDAO::getInstance()->getOneDataById(tag - 1000, "rare_level") != "1";
    }
    // Those missing here wait for toys not put out, friendships not yet made, or food running low.
    EXPECT_GE(visits.size(), 20u);
    EXPECT_GE(rare, 3);
    EXPECT_LT(emptyWindows, windows);    // the crowding bounds let visitors come ...
    EXPECT_GT(emptyWindows, 0);          // ... but not into every window
}
