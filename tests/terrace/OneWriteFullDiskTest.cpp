// The terrace's writes of one row on a full disk: the album tutorial's step, the video watched
// and the video offer coming back. Nothing moves on that the file does not hold, and the player
// is told, once.

#include "PlayFixture.h"

#include "app/SaveUnit.h"
#include "engine/device/Clock.h"
#include "support/FullDisk.h"

using namespace terracetest;
using engine::Node;

namespace {

// Where the countdown test freezes the clock; the times it stores are worked out from this value,
// so the outcome doesn't depend on the day it runs.
constexpr long long kNow = 1798000000;

// Each test acts once inside a FullDisk scope and, in most cases, again after it closes, so the
// disk's room is the only difference between the two tries. The helpers that look up nodes go
// through p.terrace, which is null until p.enter() has run.
class OneWriteOnAFullDisk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(p.t.started); }
    // The clock is shared by the whole process, so it is put back here, which also happens when an
    // assertion ends the test early.
    void TearDown() override { engine::Clock::reset(); }

    // The guard has to live until the lookup returns, as the hint and the arrow may rightly be
    // missing.
    Node* optional(int tag) {
        engine::OptionalLookup mayBeAbsent;
        return p.terrace->getChildByTag(tag);
    }
    std::string status(const char* column) { return p.t.store.value(std::string("select ") + column + " from userStatus"); }
    // Closes the box once checked, so a later null messageBox() proves that no second message
    // came. A failed ASSERT leaves only this helper, not the calling test.
    void expectTold() {
        const platform::DesktopHost::Message* message = p.t.host->messageBox();
        ASSERT_NE(message, nullptr) << "the player is told";
        EXPECT_EQ(message->title, SaveUnit::notSavedTitle());
        EXPECT_EQ(message->message, SaveUnit::notSavedMessage());
        p.t.host->closeMessageBox();
    }
    // Down and up on the node without stepping a frame: the switch it asks for is seen, not run.
    void press(Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        p.t.runner().touchBegan(1, at);
        p.t.runner().touchEnded(1, at);
    }
    Node* video(const char* name) { return p.terrace->getChildByTag(TerraceScene::kNavigationTag)->findNode("header")->findDescendant(name); }
    // Both halves must hold: the play button visible and the label in its place hidden.
    bool offerShown() { return video("mov_play")->isVisible() && !video("BitmapFontLabel_3")->isVisible(); }

    PlayFixture p;
};

} // namespace

TEST_F(OneWriteOnAFullDisk, TheAlbumHintWaitsForAnEntryThatCanSaveIt) {
    ASSERT_EQ(UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialFirstPhoto), 0);
    DataManager::getInstance()->selectedBlubbyId = 1005;
    {
        // The step is written while the terrace is being entered, so the disk must be full around
        // enter() itself.
        testsupport::FullDisk full;
        p.enter();
    }
    EXPECT_EQ(optional(TerraceScene::kAlbumHintTag), nullptr) << "no message";
    EXPECT_FALSE(p.card()->isVisible()) << "no creature card";
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, 1);
    EXPECT_EQ(status("tutorial_flag"), "6");
    expectTold();

    // Selected again so that the second entry starts from the same creature as the first.
    DataManager::getInstance()->selectedBlubbyId = 1005;
    p.enter();
    ASSERT_NE(optional(TerraceScene::kAlbumHintTag), nullptr);
    EXPECT_EQ(status("tutorial_flag"), "7");
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, 2);
    EXPECT_EQ(p.t.host->messageBox(), nullptr);
}

TEST_F(OneWriteOnAFullDisk, TheAlbumButtonUnderTheArrowStaysOnTheTerrace) {
    ASSERT_EQ(UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialFirstPhoto), 0);
    DataManager::getInstance()->selectedBlubbyId = 1005;
    TerraceScene* terrace = p.enter();
    p.t.runner().tap(engine::Vec2(320, 300));   // the message goes, the arrow points at the album button
    p.t.wait(0.5f);
    ASSERT_NE(optional(TerraceScene::kAlbumArrowTag), nullptr);
    // Entering has already moved the flag on to 7; back at 6, a refused write (6) can be told from
    // one that landed (7).
    ASSERT_EQ(UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialFirstPhoto), 0);   // to see the step written
    DataManager::getInstance()->albumReturnScene = "";
    Node* album = p.onCard("button_album");
    {
        testsupport::FullDisk full;
        press(album);
    }
    // Long enough for a switch asked for by mistake to take place before the running scene is
    // checked.
    p.t.wait(0.6f);
    EXPECT_EQ(TerraceScene::getRunningTerrace(), terrace) << "still on the terrace";
    EXPECT_EQ(DataManager::getInstance()->albumReturnScene, "");
    EXPECT_EQ(status("tutorial_flag"), "6");
    expectTold();

    press(album);
    EXPECT_EQ(status("tutorial_flag"), "7");
    EXPECT_EQ(DataManager::getInstance()->albumReturnScene, "TerraceScene") << "on the way to the album";
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, 2);
}

TEST_F(OneWriteOnAFullDisk, AVideoWatchedToTheEndLeavesTheOfferAsItWas) {
    p.enter();
    ASSERT_TRUE(offerShown());
    DataManager::getInstance()->isMoviePlaying = true;
    {
        testsupport::FullDisk full;
        p.terrace->conversion("a", "b", "c");
    }
    EXPECT_EQ(status("is_showed_movie"), "0") << "no present waits";
    // The time in memory must still match the file, or the countdown would run from a video that
    // was never recorded.
    EXPECT_EQ(p.terrace->lastShowMovieTime, std::stoi(status("last_show_movie_time")));
    EXPECT_TRUE(offerShown()) << "the offer stays";
    EXPECT_FALSE(DataManager::getInstance()->isMoviePlaying) << "the video is over either way";
    expectTold();

    p.terrace->conversion("a", "b", "c");
    EXPECT_EQ(status("is_showed_movie"), "1");
    EXPECT_FALSE(offerShown());
}

// The offer's reset runs from the countdown: told at the first try, not at every minute's.
TEST_F(OneWriteOnAFullDisk, TheOfferComingBackTellsOnceAndTriesAgainEveryMinute) {
    engine::Clock::freezeAt(kNow);
    const long long interval = ParameterDAO::getInstance()->params.intervalVideoAd * 60;
    // Leaves one second to run. With an interval of 30 minutes (1800 seconds) the stored time is
    // kNow - 1799; the two seconds added below make 1801 elapsed, just past the end.
    p.t.setStatus("is_showed_movie = 2, last_show_movie_time = " + std::to_string(kNow - interval + 1));
    p.enter();
    ASSERT_FALSE(offerShown());
    {
        testsupport::FullDisk full;
        engine::Clock::addOffsetSeconds(2);
        p.t.wait(1.5f);
        EXPECT_EQ(status("is_showed_movie"), "2");
        EXPECT_FALSE(offerShown());
        expectTold();
        engine::Clock::addOffsetSeconds(60);
        // The offset moves the clock, while this wait runs the frames that drive the schedule; 61
        // seconds covers a full minute's retry.
        p.t.wait(61.0f);
        EXPECT_EQ(status("is_showed_movie"), "2");
        EXPECT_EQ(p.t.host->messageBox(), nullptr) << "told once";
        EXPECT_TRUE(p.terrace->isScheduled("movieCountdown")) << "and tried again";
    }
    // The clock needs no further push, since the interval has already passed; only the room on the
    // disk is new.
    p.t.wait(61.0f);
    EXPECT_EQ(status("is_showed_movie"), "0");
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(p.t.host->messageBox(), nullptr);
}
