// Trips to the background and back on a running game: the planning run, the reminders, the
// music, the catch-up scene, and the cases that keep the current scene.

#include "GameSession.h"

#include "app/DeveloperSeed.h"
#include "app/LogoScene.h"
#include "app/SoundManager.h"
#include "data/ParameterDAO.h"
#include "data/UserSettingDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "platform/NativeEvents.h"
#include "simulation/DataManager.h"

#include <algorithm>
#include <gtest/gtest.h>

using testsupport::GameSession;

namespace {

// A returning player; seeded: past the tutorials with toys out and food served.
void reachTerrace(GameSession& game, bool seeded) {
    // Both marks have to be there before launch(). Without them the start-up takes the
    // first-launch path, which shows no scene until the player is back from the tracker's trip.
    engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
    game.markInstalled();
    if (seeded) DeveloperSeed::requestAtStart();
    ASSERT_TRUE(game.launch());
    const std::string terrace = seeded ? "TerraceScene" : "TutorialTerraceScene";
    // The name alone is not enough: the tests go on to minimise the game or compare scene
    // pointers, so this also waits for the transition into the terrace to finish.
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == terrace && !engine::SceneRunner::shared().isInTransition(); }));
}

// Clamping from to the size keeps the begin iterator in range: three calls and from = 5 give an
// empty list, not undefined behaviour.
std::vector<std::string> after(const std::vector<std::string>& calls, size_t from) {
    return std::vector<std::string>(calls.begin() + std::min(from, calls.size()), calls.end());
}

int reported(const GameSession& game, const std::string& screen) {
    int n = 0;
    // The name is matched with its quotes, so counting "TerraceScene" does not pick up a line for
    // "TutorialTerraceScene".
    for (const auto& line : game.callLines("sendScreen"))
        if (line.find("\"" + screen + "\"") != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(Lifecycle, BackgroundPlansVisitsStopsTheLoopPausesMusicAndSchedulesTheReminders) {
    GameSession game;
    reachTerrace(game, true);
    SoundManager::getInstance()->playBGM();
    ASSERT_TRUE(game.audio->isBackgroundMusicPlaying());
    // Marks the end of the log so far. The two reminders scheduled by minimise() take places
    // before and before + 1, so the calls made by restore() start at before + 2.
    const size_t before = game.calls().size();

    game.minimise();
    EXPECT_GT(game.count("select count(*) from userSchedule"), 0);
    EXPECT_FALSE(engine::SceneRunner::shared().isFrameLoopRunning());
    EXPECT_FALSE(game.audio->isBackgroundMusicPlaying());
    const auto& params = ParameterDAO::getInstance()->params;
    const auto reminders = game.callLines("showLocalNotification");
    ASSERT_EQ(reminders.size(), 2u);
    // Text, interval and the number 1 are matched as one run up to the closing bracket, so a right
    // value in the wrong place fails. quote() puts the text in the form the log has it.
    EXPECT_NE(reminders[0].find(platform::DesktopCallLog::quote(params.login_notification_text) + "," +
                                std::to_string(params.pushInterval) + ",1]"),
              std::string::npos) << reminders[0];
    EXPECT_NE(reminders[1].find(platform::DesktopCallLog::quote(params.food_notification_text) + "," +
                                game.store.value("select local_push_interval_food from userStatus") + ",2]"),
              std::string::npos) << reminders[1];
    EXPECT_EQ(game.host->notifications().pending().size(), 2u);

    game.restore();
    // The whole list is compared, so an extra call, a missing one or a changed order on the way
    // back fails.
    EXPECT_EQ(after(game.calls(), before + 2),
              (std::vector<std::string>{"deleteKeyboard", "setTextFieldVisible", "onRemoveIndicator", "sendStartSession",
                                        "cancelLocalNotification", "cancelLocalNotification"}));
    EXPECT_TRUE(game.host->notifications().pending().empty());
    EXPECT_TRUE(game.audio->isBackgroundMusicPlaying());
    // restore() only asks for the catch-up scene; it is running once a frame has been stepped.
    game.frame();
    EXPECT_EQ(game.screen(), "BgCalcScene");
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TerraceScene"; }));
    EXPECT_EQ(reported(game, "BgCalcScene"), 0) << "the catch-up scene is put in without the switcher";
}

TEST(Lifecycle, WithNotificationsOffOnlyTheComeBackReminderIsScheduled) {
    GameSession game;
    reachTerrace(game, false);
    UserSettingDAO::getInstance()->updateData("push_mode = 0", "id = 1");
    game.minimise();
    const auto reminders = game.callLines("showLocalNotification");
    ASSERT_EQ(reminders.size(), 1u);
    // The last argument tells the two reminders apart: 1 is the come-back one, 2 the food one.
    EXPECT_NE(reminders[0].find(",1]}"), std::string::npos);
}

TEST(Lifecycle, BeforeAnyFoodRunTheFoodReminderWaitsTheInitialDelay) {
    GameSession game;
    reachTerrace(game, false);
    game.minimise();
    const auto reminders = game.callLines("showLocalNotification");
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_NE(reminders[1].find(",99999999,2]"), std::string::npos) << reminders[1];
}

TEST(Lifecycle, ReturningHoursLaterTurnsEndedVisitsIntoGiftsBehindTheCatchUpScene) {
    GameSession game;
    reachTerrace(game, true);
    game.minimise();
    const int planned = game.count("select count(*) from userSchedule");
    ASSERT_GT(planned, 0);
    // The clock moves while the game is in the background, so the trip looks 4 * 3600 = 14400
    // seconds long. The offset is static state, hence the reset at the end of the test.
    engine::Clock::addOffsetSeconds(4 * 3600);
    game.restore();
    game.frame();
    EXPECT_EQ(game.screen(), "BgCalcScene");
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TerraceScene"; }));
    EXPECT_GT(game.count("select count(*) from userShell"), 0);
    EXPECT_LT(game.count("select count(*) from userSchedule"), planned);
    EXPECT_GT(game.count("select sum(meet_num) from userBlubby"), 0);
    engine::Clock::reset();
}

TEST(Lifecycle, AWaitingVideoPresentKeepsTheSceneAndSkipsTheCatchUp) {
    GameSession game;
    reachTerrace(game, true);
    UserStatusDAO::getInstance()->updateData("is_showed_movie = 1", "id = 1");
    // The pointer is kept because the name would prove nothing: a terrace built anew after the
    // catch-up is called TerraceScene too.
    engine::Scene* shown = game.scene();
    game.minimise();
    engine::Clock::addOffsetSeconds(4 * 3600);
    game.restore();
    game.run(1.0);
    EXPECT_EQ(game.scene(), shown);
    // The same four hours leave shells when the catch-up runs, so zero shows that it was skipped.
    EXPECT_EQ(game.count("select count(*) from userShell"), 0);
    engine::Clock::reset();
}

TEST(Lifecycle, APlayingVideoKeepsTheSceneAndSkipsTheCatchUp) {
    GameSession game;
    reachTerrace(game, true);
    DataManager::getInstance()->isMoviePlaying = true;
    engine::Scene* shown = game.scene();
    game.minimise();
    engine::Clock::addOffsetSeconds(4 * 3600);
    game.restore();
    game.run(1.0);
    EXPECT_EQ(game.scene(), shown);
    EXPECT_EQ(game.count("select count(*) from userShell"), 0);
    engine::Clock::reset();
}

TEST(Lifecycle, ATripDuringTheLogoKeepsItAndTheTerraceComesOnce) {
    GameSession game;
    engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
    game.markInstalled();
    ASSERT_TRUE(game.launch());
    ASSERT_EQ(game.scene()->getTag(), LogoScene::kSceneTag);
    engine::Scene* logo = game.scene();
    game.frame();   // the version document is on its way
    game.minimise();
    EXPECT_EQ(game.count("select count(*) from userSchedule"), 0);
    game.restore();
    game.frame();
    EXPECT_EQ(game.scene(), logo);
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TutorialTerraceScene"; }));
    // A second terrace would come after the first, so the game runs on for a second before the
    // reports are counted.
    game.run(1.0);
    EXPECT_EQ(reported(game, "TutorialTerraceScene"), 1);
    EXPECT_EQ(game.screen(), "TutorialTerraceScene");
}

TEST(Lifecycle, LeavingAgainBeforeTheCatchUpSceneGotToItCountsTheVisitsBeforePlanningAnew) {
    GameSession game;
    reachTerrace(game, true);
    game.minimise();
    engine::Clock::addOffsetSeconds(4 * 3600);
    game.restore();       // the catch-up scene waits for the next frame
    game.minimise();      // and the player is gone again
    // No frame was stepped between restore() and the second minimise(), so the catch-up scene had
    // no chance to run and these shells come from the calls themselves.
    EXPECT_GT(game.count("select count(*) from userShell"), 0) << "the visits of the last four hours were counted";
    EXPECT_GT(game.count("select count(*) from userSchedule"), 0) << "and a new plan made";
    game.restore();
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TerraceScene"; }));
    engine::Clock::reset();
}

// The Java side reports a finished share when the player is back from the sharing app: the
// app's own listener has to be there through the trip, the catch-up scene and the terrace
// built anew, whenever the report comes.
static void shareReportedAfterATrip(bool duringCatchUp) {
    GameSession game;
    reachTerrace(game, true);
    // The flag must start at 0, or the check for 1 below would pass without the report.
    ASSERT_EQ(game.store.value("select is_shared_today from userStatus"), "0");
    game.minimise();
    game.restore();
    game.frame();
    ASSERT_EQ(game.screen(), "BgCalcScene");
    if (!duringCatchUp) {
        ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TerraceScene" && !engine::SceneRunner::shared().isInTransition(); }));
    }
    NativeEvents::postShareFinished();   // as AppActivity.cbShare() does, from any thread
    // A frame is stepped between the post and the check, so the report need not take effect inside
    // the call itself.
    game.frame();
    EXPECT_EQ(game.store.value("select is_shared_today from userStatus"), "1");
    // In the catch-up case this shows that the report did not stop the way to the terrace; in the
    // other case it holds at once.
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TerraceScene"; }));
}

TEST(Lifecycle, AShareReportedDuringTheCatchUpAfterATripEarnsThePresent) { shareReportedAfterATrip(true); }
TEST(Lifecycle, AShareReportedOnTheTerraceAfterATripEarnsThePresent) { shareReportedAfterATrip(false); }
