// Whole-game start-up, from the very first launch (the tracker's trip out of the app) through
// the logo scene's master-data download to the terrace.

#include "GameSession.h"

#include "app/LogoScene.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"

#include <algorithm>
#include <gtest/gtest.h>

using testsupport::GameSession;

namespace {

bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace

TEST(StartUp, FirstLaunchWaitsForTheReturnThenShowsTheLogoAndReachesTheTerraceTutorial) {
    GameSession game;
    ASSERT_TRUE(game.launch());
    EXPECT_EQ(game.scene(), nullptr) << "no scene before the player comes back";
    EXPECT_TRUE(has(game.calls(), "sendConversion"));

    // The tracker's trip: out (nothing planned, nothing scheduled), then back to the logo.
    game.frame();
    EXPECT_TRUE(game.host->away());
    EXPECT_EQ(game.count("select count(*) from userSchedule"), 0);
    EXPECT_FALSE(has(game.calls(), "showLocalNotification"));
    ASSERT_TRUE(game.runUntil([&] { return game.scene() != nullptr; }));
    EXPECT_EQ(game.scene()->getTag(), LogoScene::kSceneTag);
    engine::Node* loading = game.scene()->getChildren().front()->getChildByTag(1);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getName(), "sceneBackground");
    EXPECT_EQ(loading->getLocalZOrder(), 1);
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey("foxFlag", false));

    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TutorialTerraceScene"; }));
    EXPECT_GT(ToyDAO::getInstance()->countAllData(), 0) << "the master data was imported";
    EXPECT_NE(game.callLines("sendScreen").back().find("TutorialTerraceScene"), std::string::npos);
    EXPECT_FALSE(has(game.calls(), "showLocalNotification"));
}

TEST(StartUp, LaterLaunchesShowTheLogoAtOnceAndThePlayersTerraceAfterTheTutorial) {
    GameSession game;
    ASSERT_TRUE(game.store.start().ok());
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerraceEnd);
    engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
    game.markInstalled();

    ASSERT_TRUE(game.launch());
    ASSERT_NE(game.scene(), nullptr);
    EXPECT_EQ(game.scene()->getTag(), LogoScene::kSceneTag);
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TerraceScene"; }));
    const auto calls = game.calls();
    // Launch: plug-ins in their order, reminders cancelled, ads loaded by the logo.
    const std::vector<std::string> expected = {"initVideoAd", "sendConversion", "sendStartSession",
                                               "GrowthPush::initialize", "registerDeviceToken", "trackEvent",
                                               "setDeviceTags", "clearBadge", "cancelLocalNotification",
                                               "cancelLocalNotification", "createNADViewBottom"};
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
    EXPECT_FALSE(game.host->away()) << "the tracker takes the player out on the first launch only";
}
