// The parameter record built from the `parameter` row by ParameterDAO::setParam.

#include "data/ParameterDAO.h"
#include "simulation/DataManager.h"

#include "support/GameStore.h"
#include "support/MasterDocument.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using List = std::vector<int>;

// Imports the shipped master data, writes the given columns into the stored parameter row, then
// builds the record. The row is written straight to the table: the record must hold up to what a
// file may store, including values the import of today refuses.
const ParameterDAO::ParamsStruct& recordWith(const std::map<std::string, std::string>& changes) {
    EXPECT_TRUE(DataManager::getInstance()->importMasterData(testsupport::MasterDocument().text()));
    for (const auto& [column, text] : changes) {
        EXPECT_EQ(ParameterDAO::getInstance()->updateData(column + " = " + SQLiteDAO::quoteText(text), "id = 1"), 0) << column;
    }
    ParameterDAO::getInstance()->setParam();
    return ParameterDAO::getInstance()->params;
}

class ParameterRecord : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.start().ok()); }
    testsupport::GameStore store;
};

} // namespace

TEST_F(ParameterRecord, WorkedExamples) {
    const auto& p = recordWith({{"param_blubbys_for_food2", "2,6|5,9"},
                                {"param_shellnum_for_staytime", "30,1|90,2"},
                                {"param_push_interval", "3"},
                                {"param_blubbys_for_food1", "4,8|6,10"},
                                {"param_present_shell_friend_point", "0,2|20,4|999,6"}});
    EXPECT_EQ(p.blubbysForFood2, (List{2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(p.stayTimeSteps, (List{30, 60}));
    EXPECT_EQ(p.shellNumForStayTime, (List{1, 2}));
    EXPECT_EQ(p.pushInterval, 3 * 86400);
    EXPECT_EQ(p.blubbysForFood1, (List{8, 5, 5}));   // position 0 stands for 4
    EXPECT_EQ(p.friendPointSteps, (List{0, 20, 979}));
    EXPECT_EQ(p.presentShellFriendPoint, (List{2, 4, 6}));
}

TEST_F(ParameterRecord, TheShippedRowFillsEveryField) {
    testsupport::MasterDocument doc;
    const auto& p = recordWith({});
    EXPECT_EQ(p.friendPointFavorite, std::stoi(doc.get("parameter", 0, "param_friend_point_favorite")));
    EXPECT_EQ(p.rareBlubbyProb, (List{70, 25, 5}));
    EXPECT_EQ(p.rareShellNum.size(), 3u);
    EXPECT_EQ(p.rareGoldShellProb.size(), 3u);
    // The first crowding table starts at occupancy 0, so entry j is the weight of occupancy j.
    EXPECT_EQ(p.blubbysForFood1.size(), 100u);
    EXPECT_EQ(p.blubbysForFood1[0], 0);
    EXPECT_EQ(p.blubbysForFood1[1], 25);
    EXPECT_EQ(p.blubbysForFood3.size(), 100u);
    EXPECT_EQ(p.intervalVideoAd, std::stoi(doc.get("parameter", 0, "param_interval_videoad")));
    EXPECT_EQ(p.twitter_text, doc.get("parameter", 0, "param_twitter_text"));
    EXPECT_EQ(p.recommend_movie_ad_alert_text, doc.get("parameter", 0, "param_recommend_movie_ad_alert_text"));
    EXPECT_EQ(p.login_notification_text, doc.get("parameter", 0, "param_login_notification_text"));
    EXPECT_EQ(p.main_tutorial_text7, doc.get("parameter", 0, "param_main_tutorial_text7"));
}

TEST_F(ParameterRecord, RebuildingGivesTheSameRecord) {
    const auto first = recordWith({});
    ParameterDAO::getInstance()->setParam();
    const auto& second = ParameterDAO::getInstance()->params;
    EXPECT_EQ(second.blubbysForFood1, first.blubbysForFood1);
    EXPECT_EQ(second.stayTimeSteps, first.stayTimeSteps);
    EXPECT_EQ(second.friendPointSteps, first.friendPointSteps);
    EXPECT_EQ(second.rareBlubbyProb, first.rareBlubbyProb);
    EXPECT_EQ(second.pushInterval, first.pushInterval);
}

TEST_F(ParameterRecord, AnEmptyTableGivesTheEmptyRecord) {
    recordWith({});
    // A first start whose download failed: the table holds no row.
    ParameterDAO::getInstance()->deleteData("id = 1");
    ParameterDAO::getInstance()->setParam();
    const auto& p = ParameterDAO::getInstance()->params;
    EXPECT_EQ(p.pushInterval, 0);
    EXPECT_EQ(p.friendPointFavorite, 0);
    EXPECT_TRUE(p.rareBlubbyProb.empty());
    EXPECT_TRUE(p.blubbysForFood1.empty());
    EXPECT_TRUE(p.stayTimeSteps.empty());
    EXPECT_TRUE(p.twitter_text.empty());
}

// Story: a range of no width ("3,0|3,120") divided a total by zero and ended the game at start;
// a typo of a huge upper end filled the memory.
TEST_F(ParameterRecord, DownloadedTyposInCrowdingTablesNeitherCrashNorExhaustMemory) {
    const auto& p = recordWith({{"param_blubbys_for_food2", "3,0|3,120|5,60"},
                                {"param_blubbys_for_food3", "5,100|2000000000,50"},
                                {"param_blubbys_for_food1", "garbage"},
                                {"param_push_interval", "99999999"}});
    EXPECT_EQ(p.blubbysForFood2, (List{0, 0, 0, 0, 30, 30}));   // the empty range adds nothing
    EXPECT_EQ(p.blubbysForFood3.size(), static_cast<size_t>(ParameterDAO::kMaxCrowdingEntries));
    EXPECT_EQ(p.blubbysForFood1, (List{0}));   // one entry whose numbers read as 0
    EXPECT_EQ(p.pushInterval, INT_MAX);
}
