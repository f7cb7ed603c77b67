// The presents the terrace offers: a rewarded video with its countdown in the header, and a
// review; each paid through its thanks popup.
#include "PlayFixture.h"

#include "base/Settings.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/device/Clock.h"
#include "engine/ui/BitmapFontLabel.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"

#include <cstdlib>

using namespace terracetest;
using engine::Node;

namespace {

constexpr long long kNow = 1798000000;

// Each test writes a state into the player's row, enters the terrace, and then reads the header,
// the popups and the row. The clock is frozen at kNow, so waiting runs the scheduler but does not
// move the time. Only addOffsetSeconds does that, which lets expected minutes and timestamps be
// exact numbers.
class RewardOffers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.t.started);
        engine::Clock::freezeAt(kNow);
        // The parameter is in minutes while last_show_movie_time is in seconds, so it is converted
        // here once for all tests.
        interval = ParameterDAO::getInstance()->params.intervalVideoAd * 60;
    }
    // The clock, the plugin and the environment belong to the whole process, so anything left set
    // here would leak into the next test.
    void TearDown() override {
        engine::Clock::reset();
        ApppPlayVideoAdSDKPlugin::reset();
        unsetenv("ZURURIVA_DESKTOP_VIDEO_OUTCOME");
        unsetenv("ZURURIVA_REVIEW_ADDRESS");
    }
    // State 0 means the video is on offer, 1 that it was watched and its present is still to be
    // collected, 2 that the present was paid and the interval is running. This changes only the
    // stored row, so p.enter() has to follow before the header shows it.
    void videoState(int state, long long lastShown) {
        p.t.setStatus("is_showed_movie = " + std::to_string(state) + ", last_show_movie_time = " + std::to_string(lastShown));
    }
    // Looked up afresh on each call because p.enter() may put another terrace in place. A pointer
    // kept from before it must not be reused.
    Node* video(const char* name) { return p.terrace->getChildByTag(TerraceScene::kNavigationTag)->findNode("header")->findDescendant(name); }
    std::string countdown() { return dynamic_cast<engine::BitmapFontLabel*>(video("BitmapFontLabel_3"))->getString(); }
    // All three nodes must agree, so a false result alone does not prove that the countdown shows.
    // Tests that care also check countdown() or mov_count.
    bool offerShown() { return video("mov_play")->isVisible() && video("mov_pop_0")->isVisible() && !video("BitmapFontLabel_3")->isVisible(); }
    int gold() { return std::stoi(p.t.store.query("select gold_shell from userStatus")[0][0]); }
    std::string status(const char* column) { return p.t.store.query(std::string("select ") + column + " from userStatus")[0][0]; }
    Node* popup(int tag) { return p.terrace->getChildByTag(tag); }
    void tapOk(int tag) { p.t.tapNode(Popup::findBelow(popup(tag), "Panel", "button_ok")); }

    // The host plays its stand-in video to its end (or the player closes it), then the game is back.
    void watch(bool toTheEnd) {
        p.t.tapNode(video("button"));
        p.t.wait(0.2f);
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_TRUE(popup(TerraceScene::kMoviePopup)->isVisible());
        tapOk(TerraceScene::kMoviePopup);
        // The video may start some frames after the tap, so up to 20 frames are allowed and the
        // loop stops at the first one with a video playing.
        for (int i = 0; i < 20 && !p.t.host->ads().videoPlaying; ++i) p.t.frames(1);
        ASSERT_TRUE(p.t.host->ads().videoPlaying);
        EXPECT_TRUE(DataManager::getInstance()->isMoviePlaying);
        if (!toTheEnd) p.t.host->closeVideoEarly();
        // Both conditions matter: the host may be back while its result still waits in the main
        // thread queue. The cap of 400 rounds of 0.05 gives the host 20 seconds, after which the
        // caller's expectations fail instead of the test hanging.
        for (int i = 0; i < 400 && (p.t.host->away() || !engine::MainThreadQueue::shared().empty()); ++i) {
            p.t.host->update(0.05);
            p.t.frames(1);
        }
        p.t.frames(2);
    }

    PlayFixture p;
    long long interval = 0;
};

} // namespace

TEST_F(RewardOffers, TheVideoButtonLooksByItsPresentsState) {
    struct Case { int state; bool offer; };
    // The video was shown 10 seconds ago in all three cases, so state 0 proves that the state
    // decides and not the time. States 1 and 2 look the same in the header.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        videoState(c.state, kNow - 10);
        p.enter();
        EXPECT_EQ(offerShown(), c.offer) << c.state;
        EXPECT_EQ(video("mov_count")->isVisible(), !c.offer) << c.state;
        EXPECT_EQ(dynamic_cast<engine::Widget*>(video("button"))->isTouchEnabled(), c.offer) << c.state;
    }
}

TEST_F(RewardOffers, AVideoWatchedToTheEndPaysThreeGoldShellsThroughItsThanks) {
    p.enter();
    const int before = gold();
    watch(true);
    EXPECT_EQ(status("is_showed_movie"), "1");
    EXPECT_EQ(status("last_show_movie_time"), std::to_string(kNow));
    EXPECT_FALSE(DataManager::getInstance()->isMoviePlaying);
    EXPECT_FALSE(offerShown());
    // The clock has not moved since the video, so the whole interval remains and the count is the
    // full number of minutes.
    EXPECT_EQ(countdown(), std::to_string(interval / 60));
    EXPECT_EQ(p.calls("loadTrigger"), 1);
    EXPECT_EQ(p.calls("onTriggerClick"), 1);
    p.t.wait(0.5f);
    ASSERT_TRUE(popup(TerraceScene::kDidMoviePopup)->isVisible());
    EXPECT_TRUE(p.t.audio->isBackgroundMusicPlaying()) << "the music comes back with the thanks";

    // The shells and the step from state 1 to 2 come with this tap, not with the end of the video.
    // A player who leaves in between keeps state 1 and can still collect later.
    tapOk(TerraceScene::kDidMoviePopup);
    EXPECT_EQ(gold(), before + 3);
    EXPECT_EQ(status("is_showed_movie"), "2");
    EXPECT_EQ(dynamic_cast<engine::BitmapFontLabel*>(p.terrace->getChildByTag(3)->findNode("header/number_002"))->getString(),
              std::to_string(before + 3));
    p.t.wait(0.4f);
    EXPECT_FALSE(popup(TerraceScene::kDidMoviePopup)->isVisible());
}

TEST_F(RewardOffers, AVideoClosedEarlyOrFailedPaysNothingAndCountsAsOver) {
    for (const char* outcome : {"closed", "failed"}) {
        setenv("ZURURIVA_DESKTOP_VIDEO_OUTCOME", outcome, 1);
        Settings::getInstance().reload();
        videoState(0, 0);
        p.enter();
        const int before = gold();
        // Only the closed case shuts the video early. The failed one is left to run, and the
        // outcome set above decides.
        watch(std::string(outcome) == "failed");
        EXPECT_FALSE(DataManager::getInstance()->isMoviePlaying) << outcome << ": the next return runs the catch-up";
        EXPECT_EQ(status("is_showed_movie"), "0") << outcome;
        p.t.wait(0.6f);
        EXPECT_TRUE(p.t.audio->isBackgroundMusicPlaying()) << outcome;
        // The thanks popup follows a closed page, with nothing to collect.
        EXPECT_EQ(popup(TerraceScene::kDidMoviePopup)->isVisible(), std::string(outcome) == "closed") << outcome;
        if (popup(TerraceScene::kDidMoviePopup)->isVisible()) tapOk(TerraceScene::kDidMoviePopup);
        EXPECT_EQ(gold(), before) << outcome;
        EXPECT_TRUE(offerShown()) << outcome;
    }
}

TEST_F(RewardOffers, TheCountdownCountsWholeMinutesAndFollowsTheClock) {
    // 61 seconds remain, and a started minute counts as whole, so the label says 2. One second
    // later exactly 60 remain and it says 1.
    videoState(2, kNow - interval + 61);
    p.enter();
    EXPECT_EQ(countdown(), "2");
    engine::Clock::addOffsetSeconds(1);
    p.t.wait(1.0f);
    EXPECT_EQ(countdown(), "1") << "refreshed when the minute boundary passed";
    // This leaves 61 - 1 - 30 = 30 seconds to the next boundary. The waits below add up to 29.2
    // seconds, still short of it, and then to 30.2, just past it.
    engine::Clock::addOffsetSeconds(30);
    p.t.wait(0.2f);
    EXPECT_EQ(countdown(), "1");
    engine::Clock::addOffsetSeconds(3600);   // the developer console moves the clock on
    p.t.wait(29.0f);
    EXPECT_EQ(status("is_showed_movie"), "2") << "the next check is at the next minute boundary";
    p.t.wait(1.0f);
    EXPECT_EQ(status("is_showed_movie"), "0");
    EXPECT_TRUE(offerShown());
    EXPECT_FALSE(p.terrace->isScheduled("movieCountdown"));
}

TEST_F(RewardOffers, APassedIntervalWaitsForItsPresentShowingZero) {
    // The interval ended 600 seconds ago, but the present is not collected. The state must stay 1
    // until then, or the reward would be lost to a new offer.
    videoState(1, kNow - interval - 600);
    p.enter();
    EXPECT_EQ(countdown(), "0") << "never a negative count";
    EXPECT_TRUE(p.terrace->isScheduled("movieCountdown"));
    const size_t schedules = engine::SceneRunner::shared().scheduler().size();
    p.t.wait(3.0f);
    EXPECT_LE(engine::SceneRunner::shared().scheduler().size(), schedules) << "one check at a time, not a chain per call";
    EXPECT_EQ(status("is_showed_movie"), "1");

    p.t.wait(0.5f);   // the thanks popup of the waiting present
    tapOk(TerraceScene::kDidMoviePopup);
    EXPECT_EQ(status("is_showed_movie"), "0") << "collected, and the interval is over: the offer is back at once";
    EXPECT_TRUE(offerShown());
}

TEST_F(RewardOffers, AReviewOpensTheStorePageThenPaysOnTheNextVisit) {
    setenv("ZURURIVA_REVIEW_ADDRESS", "https://store.example/zururiva/review", 1);
    Settings::getInstance().reload();
    p.enter();
    Node* reviewButton = p.terrace->getChildByTag(3)->findNode("header/review_button");
    ASSERT_TRUE(reviewButton->isVisible());
    p.t.tapNode(reviewButton);
    p.t.wait(0.2f);
    ASSERT_TRUE(popup(TerraceScene::kReviewPopup)->isVisible());
    tapOk(TerraceScene::kReviewPopup);
    EXPECT_EQ(status("is_reviewed"), "1");
    const auto lines = p.t.host->log().lines();
    // A line counts only if it holds both the call and the address, and each match adds 1, so
    // opening the page twice would fail too.
    int opened = 0;
    for (const std::string& line : lines)
        opened += line.find("\"onLaunchBrowser\"") != std::string::npos &&
                  line.find("https://store.example/zururiva/review") != std::string::npos;
    EXPECT_EQ(opened, 1);

    // Read after the store page was opened, so the difference below is what the next visit pays.
    const int before = gold();
    p.enter();
    p.t.wait(0.6f);
    ASSERT_TRUE(popup(TerraceScene::kDidReviewPopup)->isVisible());
    tapOk(TerraceScene::kDidReviewPopup);
    EXPECT_EQ(gold(), before + ParameterDAO::getInstance()->params.presentShellReview);
    EXPECT_EQ(status("is_reviewed"), "2");

    p.enter();
    engine::OptionalLookup gone;
    // Once the review is paid the popup is not built at all, while the button is still there but
    // hidden.
    EXPECT_EQ(p.terrace->getChildByTag(TerraceScene::kReviewPopup), nullptr);
    EXPECT_FALSE(p.terrace->getChildByTag(3)->findNode("header/review_button")->isVisible());
}
