// Playing with a creature: its card, stroking its picture until the heart is full, the play
// that follows (friendship, the played flag, the day's count, the reaction) and the treasure
// of a favourite.
#include "PlayFixture.h"

#include "../simulation/KillTest.h"
#include "data/BlubbyDAO.h"
#include "data/TreasureDAO.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace terracetest;
using engine::Node;

namespace {

// Each test builds its own PlayFixture before SetUp runs. The assertion in SetUp is fatal, so a
// game that did not start skips the test body.
class CreaturePlay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(p.t.started); }
    // Writes straight to the stored row of the creature, so the tests call it before enter(); the
    // card opened afterwards then shows these numbers.
    void setCreature(int tag, int meets, int friendPoints) {
        UserBlubbyDAO::getInstance()->updateData(
            "meet_num = " + std::to_string(meets) + ", friend_point = " + std::to_string(friendPoints), "blubby_id = " + std::to_string(tag));
    }
    std::string label(const char* name) { return dynamic_cast<engine::BitmapFontLabel*>(p.onCard(name))->getString(); }
    float meter() { return dynamic_cast<engine::LoadingBar*>(p.onCard("love_bar"))->getPercent(); }
    // Joins the numbers of the visible hearts as decimal digits, so that one result also proves
    // the others are hidden: only heart 3 gives 3, no heart gives 0, and hearts 1 and 3 together
    // give 13, which equals no expected value.
    int visibleHeart() {
        int shown = 0;
        for (int g = 1; g <= 3; ++g)
            if (p.onCard(("heart_00" + std::to_string(g)).c_str())->isVisible()) shown = shown * 10 + g;
        return shown;
    }
    PlayFixture p;
};

} // namespace

TEST_F(CreaturePlay, TheCardOpensAfterATenthWithNameVisitsFriendshipAndHeart) {
    const int friendThreshold = ParameterDAO::getInstance()->params.friendPointFriend;
    struct Case { int points, heart; };
    // Both limits are inclusive: one point below the friend limit still shows heart 1, the limit
    // itself shows heart 2, and the favourite limit shows heart 3.
    for (const Case& c : {Case{friendThreshold - 1, 1}, Case{friendThreshold, 2}, Case{ParameterDAO::getInstance()->params.friendPointFavorite, 3}}) {
        setCreature(1005, 7, c.points);
        p.enter();
        // A creature's node is named by its tag, its place and its slot on the toy, so this is
        // creature 1005 at place 3 in the first slot.
        p.t.tapNode(p.terrace->findDescendant("1005,3,0"));
        EXPECT_FALSE(p.card()->isVisible()) << "not before a tenth of a second";
        p.t.wait(0.1f);
        ASSERT_TRUE(p.card()->isVisible());
        // The tag is 1000 plus the id in the creature table, so 1005 is looked up as row 5.
        EXPECT_EQ(dynamic_cast<engine::Text*>(p.onCard("name_text"))->getString(),
                  BlubbyDAO::getInstance()->valueOf(BlubbyDAO::getInstance()->getDataById(5), "name"));
        EXPECT_EQ(label("number_002"), "7");
        EXPECT_EQ(label("number_001"), std::to_string(c.points));
        EXPECT_EQ(visibleHeart(), c.heart) << c.points;
        EXPECT_EQ(meter(), 0);
        EXPECT_EQ(DataManager::getInstance()->selectedBlubbyId, 1005);
        EXPECT_EQ(DataManager::getInstance()->playingBlubbyKey, "1005,3,0");
        EXPECT_FALSE(p.terrace->scrollView->isTouchEnabled()) << "the terrace is locked under the card";
    }
}

TEST_F(CreaturePlay, StrokingFillsTheMeterThenAPlayCompletes) {
    setCreature(1005, 3, 10);
    p.enter();
    p.open("1005,3,0");
    // The second argument says whether the finger is over the creature, the third whether it lifts
    // at the end. Without the lift, the next call goes on with the same touch and its move count.
    p.stroke(20, false, false);
    EXPECT_EQ(p.terrace->heartValue, 0) << "a finger outside the creature counts nothing";
    // Up to a heart value of 51 every move counts; from there only the even moves of the touch do.
    // Hence 51 moves give 51, and the meter slows down over its second half.
    p.stroke(51, true, false);
    EXPECT_EQ(p.terrace->heartValue, 51);
    EXPECT_EQ(meter(), 51);
    p.stroke(1, true, false);   // the 52nd: even, it counts
    EXPECT_EQ(p.terrace->heartValue, 52);
    p.stroke(1, true, false);   // the 53rd does not
    EXPECT_EQ(p.terrace->heartValue, 52);
    p.stroke(1);                // lifting starts the count again
    // The 54th move, made just before the lift, was even and brought the value to 53. The new
    // touch counts from one again, and the even moves among its 93 are 2 to 92, which is 46 of
    // them: 53 + 46 = 99.
    p.stroke(2 * 47 - 1, true, false);
    EXPECT_EQ(p.terrace->heartValue, 99);
    EXPECT_EQ(p.friendPoints(1005), 10) << "no play before the meter is full";
    // Odd moves that no longer raise the heart still count for the sound: the first touch has 54
    // moves over the creature and passes 35 once, the second has 93 and passes 35 and 70, three in
    // all.
    EXPECT_EQ(p.effects("se_06_stroke"), 3) << "one stroking sound every 35 counted moves, counted from the finger's touch";

    // The first of these two is the 94th move of the touch, an even one, and completes the play.
    p.stroke(2, true, false);
    EXPECT_EQ(p.terrace->heartValue, 100);
    EXPECT_EQ(p.friendPoints(1005), 14) << "the friend points of the place's food";
    EXPECT_EQ(p.playedFlags(), "1,0,0,0,0");
    EXPECT_EQ(p.t.store.query("select day_play_num from userBlubby where blubby_id = 1005")[0][0], "1");
    // Despite its name this column holds a number of plays: it is 1 here and reaches 3 after the
    // three plays of the closing test.
    EXPECT_EQ(p.t.store.query("select is_reviewed_after_play from userStatus")[0][0], "1");
    EXPECT_TRUE(DataManager::getInstance()->isPlayingWithBlubby);
    EXPECT_TRUE(p.terrace->touchBlocker->isVisible()) << "the reaction plays undisturbed";
    EXPECT_EQ(p.effects("se_04_call2_a"), 1) << "creature 5 has a voice";
    // No move, just the lift that ends the touch. At 60 frames a second the 45 frames take 0.75
    // seconds, so the blocker must still be there after the first half second and gone after the
    // second.
    p.stroke(0);
    p.t.wait(0.5f);
    EXPECT_TRUE(p.terrace->touchBlocker->isVisible()) << "the reaction of a creature below a friend runs 45 frames";
    p.t.wait(0.5f);
    EXPECT_FALSE(p.terrace->touchBlocker->isVisible());
    EXPECT_FALSE(p.treasurePopup()->isVisible());
}

TEST_F(CreaturePlay, ReopeningAPlayedSlotShowsAFullHeartAndChangesNothing) {
    setCreature(1005, 3, 10);
    p.enter();
    p.open("1005,3,0");
    p.playToTheEnd();
    p.close();
    const std::string before = p.t.store.query("select friend_point, day_play_num from userBlubby where blubby_id = 1005")[0][0];
    p.open("1005,3,0");
    // A slot whose played flag is set opens with the meter already at 100, so the strokes that
    // follow have nothing left to complete.
    EXPECT_EQ(meter(), 100);
    p.playToTheEnd();
    EXPECT_EQ(p.t.store.query("select friend_point, day_play_num from userBlubby where blubby_id = 1005")[0][0], before);
    EXPECT_FALSE(p.terrace->touchBlocker->isVisible()) << "no reaction without a play";
}

TEST_F(CreaturePlay, AFavouriteHandsOverItsTreasureOnceWithItsLoopingSound) {
    const int favourite = ParameterDAO::getInstance()->params.friendPointFavorite;
    // One point short of a favourite, so that this single play crosses the limit and must bring
    // both the third heart and the treasure.
    setCreature(1005, 3, favourite - 1);
    p.enter();
    p.open("1005,3,0");
    // A single touch needs 148 moves to fill the heart: 51 that all count, then the 49 even ones
    // from 52 to 148. The last two of the 150 add nothing.
    p.stroke(150);
    EXPECT_EQ(visibleHeart(), 3);
    p.t.wait(1.6f);   // the favourite's reaction: 92 frames
    ASSERT_TRUE(p.treasurePopup()->isVisible());
    EXPECT_EQ(p.t.store.query("select is_get from userTreasure where id = 5")[0][0], "1");
    EXPECT_EQ(dynamic_cast<engine::Text*>(p.treasurePopup()->findDescendant("treasure_name"))->getString(),
              TreasureDAO::getInstance()->valueOf(TreasureDAO::getInstance()->getDataById(5), "name"));
    EXPECT_EQ(p.effects("se_07_gift"), 0);
    // Two and a half seconds are about 150 frames, past frame 145 but short of 179, so the gift
    // sound has started and the looping one has not. The further 0.7 seconds pass the end.
    p.t.wait(2.5f);   // frames 0 to 145, then the gift sound and 145 to 179
    EXPECT_EQ(p.effects("se_07_gift"), 1);
    p.t.wait(0.7f);
    EXPECT_EQ(p.effects("planet_tap"), 1);
    // The scene keeps the id of the looping sound so that closing can stop it. The sound must end
    // with the tap itself, while the popup may take a moment longer to disappear.
    const int loop = static_cast<int>(p.terrace->treasureSoundId);
    EXPECT_TRUE(p.t.audio->isEffectPlaying(loop));

    // The strokes of the play above have already made sounds, so the check compares with this
    // count and not with zero.
    const int strokes = p.effects("se_06_stroke");
    p.stroke(40);
    EXPECT_EQ(p.effects("se_06_stroke"), strokes) << "no stroking while the treasure shows";
    p.t.tapNode(p.treasurePopup()->findDescendant("button_close"));
    EXPECT_FALSE(p.t.audio->isEffectPlaying(loop));
    p.t.wait(0.3f);
    EXPECT_FALSE(p.treasurePopup()->isVisible());

    // Another visit of the same favourite: the reaction, but the treasure is already given.
    p.close();
    p.t.placeToy(PlayFixture::kPlace, PlayFixture::kToy, {1005, 1006, 0, 0, 0});
    // Clears the flags of all five slots in memory before the terrace is entered again. With the
    // first flag still set, the card would open full and no second play could take place.
    DataManager::getInstance()->fieldData[PlayFixture::kPlace].is_played.assign(5, 0);
    p.enter();
    p.open("1005,3,0");
    p.playToTheEnd();
    p.t.wait(1.0f);
    EXPECT_FALSE(p.treasurePopup()->isVisible());
}

TEST_F(CreaturePlay, ClosingAfterTheFirstSecondAndThirdPlay) {
    p.t.placeToy(PlayFixture::kPlace, 2003, {1005, 1006, 1007, 0, 0});   // three spots
    p.enter();
    // The interstitials are those added by this close, not a running total: the calls expected
    // after the three closes are start + 1, start + 1 and start + 2. Only the second play brings
    // the review popup.
    struct Step { const char* key; int interstitials; bool reviewRequest; };
    const int start = p.calls("showNADInterstitialView");
    int expected = start;
    for (const Step& s : {Step{"1005,3,0", 1, false}, Step{"1006,3,1", 0, true}, Step{"1007,3,2", 1, false}}) {
        p.open(s.key);
        p.playToTheEnd();
        p.close();
        expected += s.interstitials;
        EXPECT_EQ(p.calls("showNADInterstitialView"), expected) << s.key;
        Node* review = p.terrace->getChildByTag(TerraceScene::kReviewPopup);
        EXPECT_EQ(review->isVisible(), s.reviewRequest) << s.key;
        // Hidden by hand, so that the next step sees only what its own close brings up.
        review->setVisible(false);
    }
    EXPECT_EQ(p.t.store.query("select is_reviewed_after_play from userStatus")[0][0], "3");
}

// The story: the game was stopped between raising the friendship and marking the slot
// played, and the next visit let the player earn the same play again.
TEST_F(CreaturePlay, AStoppedPlayLeavesAllOrNothing) {
    setCreature(1005, 3, 10);
    p.enter();
    p.open("1005,3,0");
    // Of 147 moves the last is odd and leaves the value at 99; the one move made below is the
    // 148th and completes the play.
    p.stroke(147, true, false);
    ASSERT_EQ(p.terrace->heartValue, 99);
    if (simtest::KillTest::inChild()) {
        // Armed only after the meter has reached 99, so the cuts fall into the writes of the
        // completing move and not into the preparation.
        simtest::KillTest::armChild();
        p.stroke(1, true, false);
        return;
    }
    // The tables one play touches: the play count in userStatus, the friendship and the day's
    // count in userBlubby, and the played flag in userField. They must change together or not at
    // all.
    simtest::KillTest kill(p.t.store, {"userStatus", "userBlubby", "userField"});
    kill.checkEveryCut();
}

TEST_F(CreaturePlay, TheAlbumHintOpensTheCardFullAndOnlyTheAlbumLeadsOn) {
    // The flag and the selected creature have to be set before enter(), as the card then opens by
    // itself, without a tap on the creature.
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialFirstPhoto);
    DataManager::getInstance()->selectedBlubbyId = 1005;
    p.enter();
    p.t.wait(0.2f);
    ASSERT_TRUE(p.card()->isVisible());
    EXPECT_EQ(meter(), 100);
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(p.onCard("button_close"))->isTouchEnabled());
    EXPECT_EQ(label("number_001"), p.t.store.query("select friend_point from userBlubby where blubby_id = 1005")[0][0]);

    p.t.runner().tap(engine::Vec2(320, 300));   // the message goes, the arrow comes
    p.t.wait(0.5f);
    const std::string before = p.t.store.query("select friend_point, day_play_num from userBlubby where blubby_id = 1005")[0][0];
    // On an open card 150 moves would be enough for a whole play, so unchanged friend points show
    // that the strokes were ignored.
    p.stroke(150);
    EXPECT_EQ(p.effects("se_06_stroke"), 0) << "no stroking while the arrow shows";
    EXPECT_EQ(p.t.store.query("select friend_point, day_play_num from userBlubby where blubby_id = 1005")[0][0], before);
}
