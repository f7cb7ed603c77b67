// The shell ledger: gifts computed from rarity, friendship and stay; collecting one or all;
// the share, review and video presents.
#include "KillTest.h"
#include "SimulationFixture.h"

#include <cmath>

using namespace simtest;

namespace {

class Ledger : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started);
        auto& p = SimulationFixture::params();
        p.rareShellNum = {3, 6, 9};
        p.friendPointSteps = {0, 20, 979};        // thresholds 0, 20, 999
        p.presentShellFriendPoint = {2, 4, 6};
        p.stayTimeSteps = {30, 30, 939};          // thresholds 30, 60, 999
        p.shellNumForStayTime = {1, 2, 3};
        p.rareGoldShellProb = {0, 0, 0};
        p.presentShellShare = 5;
        p.presentShellReview = 10;
        p.presentShellVideoAd = 7;                // the video present is 3 whatever this says
        if (KillTest::inChild()) return;
        sim.addCreature(creature(1).rarity(1));
        sim.addCreature(creature(2).rarity(2));
        sim.addCreature(creature(3).rarity(3));
        for (int id = 4; id <= 9; ++id) sim.addCreature(creature(id));   // ids run 1, 2, 3 ...; 9 is the mother
        sim.ready();
    }

    std::vector<std::vector<std::string>> gifts() {
        return sim.store.query("select blubby_id, shell_num, shell_type, toy_id from userShell order by id");
    }

    SimulationFixture sim;
    UserShellDAO* shells = UserShellDAO::getInstance();
};

} // namespace

TEST_F(Ledger, GiftFromRarityFriendshipAndStay) {
    const struct { int creature; int friendPoint; int stay; int goldChance; std::string num; std::string type; } cases[] = {
        {1001, 10, 30, 0, "2", "0"},      // (4 + 3 + 1) / 3
        {1001, 10, 30, 100, "1", "1"},    // gold halves it
        {1002, 0, 1, 0, "3", "0"},        // (2 + 6 + 1) / 3
        {1003, 21, 61, 0, "6", "0"},      // (6 + 9 + 3) / 3
        {1003, 21, 61, 100, "3", "1"},
        {1001, 20, 60, 0, "3", "0"},      // a value on a threshold belongs to it: (4 + 3 + 2) / 3
    };
    for (const auto& c : cases) {
        sim.setFriendPoint(c.creature, c.friendPoint);
        SimulationFixture::params().rareGoldShellProb = {c.goldChance, c.goldChance, c.goldChance};
        ASSERT_EQ(shells->getAllShell(), 0);
        shells->insertOnePresentShell(2005, c.creature, c.stay);
        EXPECT_EQ(gifts(), (std::vector<std::vector<std::string>>{{std::to_string(c.creature), c.num, c.type, "2005"}}))
            << "creature " << c.creature << " friend " << c.friendPoint << " stay " << c.stay;
    }
}

TEST_F(Ledger, ThirtyPercentGoldChance) {
    SimulationFixture::params().rareGoldShellProb = {30};
    srand48(5);
    for (int i = 0; i < 2000; ++i) shells->insertOnePresentShell(2001, 1001, 30);
    const int gold = std::stoi(sim.store.value("select count(*) from userShell where shell_type = 1"));
    EXPECT_NEAR(gold, 600, 5 * std::sqrt(2000 * 0.3 * 0.7));
}

TEST_F(Ledger, ValuesBeyondTheTablesGiveNoShellsForThatPart) {
    // Stays past the last threshold and rarities without an entry are outside the master data;
    // they count 0 instead of reading past the lists.
    shells->insertOnePresentShell(2001, 1003, 5000);   // rarity 3: 9, friend 0: 2, stay beyond: 0
    SimulationFixture::params().rareShellNum = {3};
    shells->insertOnePresentShell(2001, 1003, 30);     // rarity 3 missing: 0 + 2 + 1
    EXPECT_EQ(gifts(), (std::vector<std::vector<std::string>>{{"1003", "3", "0", "2001"}, {"1003", "1", "0", "2001"}}));
}

TEST_F(Ledger, VisitorsShownOnAPlaceLeaveTheirGifts) {
    auto* field = UserFieldDAO::getInstance();
    field->updateData("toy_tag = 2004, stay_minute = 30, blubby_ids = '1001,1009,0,1002,0'", "position_index = 3");
    field->updateData("toy_tag = 0, stay_minute = 30, blubby_ids = '1001,0,0,0,0'", "position_index = 4");
    shells->getLastFieldDataShell(3);
    shells->getLastFieldDataShell(4);   // no toy: nothing
    // The mother came for the food: her gift names the food recorded as last served.
    EXPECT_EQ(gifts(), (std::vector<std::vector<std::string>>{
                           {"1001", "2", "0", "2004"}, {"1009", "2", "0", "3001"}, {"1002", "3", "0", "2004"}}));
}

TEST_F(Ledger, CollectingOneOrAll) {
    shells->setShell(1001, 2, 0, 2001);
    shells->setShell(1002, 3, 0, 2002);
    shells->setShell(1003, 5, 1, 2003);
    shells->setShell(1001, 0, 0, 2001);   // an empty gift is still a gift
    const std::string firstGold = sim.store.value("select id from userShell where shell_type = 1");

    ASSERT_EQ(shells->getOneShell(std::stoi(firstGold)), 0);
    EXPECT_EQ(sim.status("normal_shell || ',' || gold_shell"), "600,65");
    EXPECT_EQ(sim.store.value("select count(*) from userShell"), "3");

    ASSERT_EQ(shells->getOneShell(9999), 0);   // no such gift
    EXPECT_EQ(sim.status("normal_shell || ',' || gold_shell"), "600,65");

    shells->setShell(1002, 1, 1, 2002);
    ASSERT_EQ(shells->getAllShell(), 0);
    EXPECT_EQ(sim.status("normal_shell || ',' || gold_shell"), "605,66");
    EXPECT_EQ(sim.store.value("select count(*) from userShell"), "0");

    ASSERT_EQ(shells->getAllShell(), 0);   // nothing waiting: nothing changes
    EXPECT_EQ(sim.status("normal_shell || ',' || gold_shell"), "605,66");
    shells->setShell(1001, 4, 0, 2001);
    EXPECT_EQ(gifts().size(), 1u);   // the ledger works again after being emptied
}

TEST_F(Ledger, PresentsAndTheirFlags) {
    EXPECT_EQ(shells->isGotSharePresentShell(), 0);
    shells->didSharePresentShell();
    shells->didReviewPresentShell();
    EXPECT_EQ(shells->isGotSharePresentShell(), 1);
    EXPECT_EQ(shells->isGotReviewPresentShell(), 1);

    shells->getSharePresentShell();
    EXPECT_EQ(sim.status("gold_shell"), "65");
    shells->getReviewPresentShell();
    EXPECT_EQ(sim.status("gold_shell"), "75");
    shells->getShowMoviePresentShell();
    EXPECT_EQ(sim.status("gold_shell"), "78");
    EXPECT_EQ(sim.status("normal_shell"), "600");
    EXPECT_EQ(shells->isGotSharePresentShell(), 2);
    EXPECT_EQ(shells->isGotReviewPresentShell(), 2);
    EXPECT_EQ(shells->isGotShowMoviePresentShell(), 2);
}

// Collecting pays and removes together: a process killed in the middle pays nothing twice and
// loses no gift.
TEST_F(Ledger, CollectingAllIsWhole) {
    if (KillTest::inChild()) {
        KillTest::armChild();
        ASSERT_EQ(shells->getAllShell(), 0);
        return;
    }
    for (int i = 0; i < 6; ++i) shells->setShell(1001 + i % 3, i + 1, i % 2, 2001);
    KillTest(sim.store, {"userShell", "userStatus"}).checkEveryCut();
}

TEST_F(Ledger, CollectingOneIsWhole) {
    if (KillTest::inChild()) {
        KillTest::armChild();
        ASSERT_EQ(shells->getOneShell(2), 0);
        return;
    }
    for (int i = 0; i < 3; ++i) shells->setShell(1001, 4, i % 2, 2001);
    KillTest(sim.store, {"userShell", "userStatus"}).checkEveryCut();
}
