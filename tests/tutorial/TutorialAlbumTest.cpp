// The album tutorial and its way in: the terrace's hint after the first photo, the album
// button, then the three gestures on two sample pictures, nothing written, and the album proper.
#include "TutorialFixture.h"

#include "camera/AlbumScene.h"
#include "data/UserPhotoDAO.h"
#include "tutorial/TutorialAlbumScene.h"

using namespace tutorialtest;
using engine::Node;
using engine::Vec2;
using A = TutorialAlbumScene;

namespace {

// Plays the album tutorial with real touches and checks each one against the step in DataManager,
// the scene's photoFiles and the slots on screen. The helpers look up the running screen on every
// call, because scenes are replaced during a test; slot() and files() may be called only while the
// tutorial album is running. enterAlbum() goes straight to the scene, while the first test arrives
// through the terrace.
class TutorialAlbum : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.game.started);
        // No test picks a creature by touch, so the selection is made here.
        DataManager::getInstance()->selectedBlubbyId = 1001;
    }
    static Node* screen() {
        engine::Scene* scene = engine::SceneRunner::shared().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    // Null as soon as another screen runs, which the tests use to see that the tutorial has been
    // left.
    static A* album() { return dynamic_cast<A*>(screen()); }
    static int step() { return DataManager::getInstance()->albumTutorialStep; }
    static Node* slot(int n) { return album()->pageList(false)->getChildByName("contents_0" + std::to_string(n)); }
    static Vec2 middle(Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    std::vector<std::string> files() const { return album()->photoFiles; }
    void enterAlbum() {
        // The progress is set before the scene is created, as it would be on arrival from the
        // terrace.
        f.setProgress(EnumList::kTutorialToAlbum);
        engine::SceneRunner::shared().runWithScene(A::createScene());
        f.game.frames(2);
    }
    // A finger down on slot n, along to `to` over half a second, up; then past the blocker.
    void drag(int n, const Vec2& to) {
        engine::SceneRunner& runner = engine::SceneRunner::shared();
        const Vec2 from = middle(slot(n));
        runner.touchBegan(1, from);
        f.game.frames(1);
        for (int i = 1; i <= 30; ++i) {
            // One move per frame along a straight line: i = 15 is halfway and i = 30 reaches the
            // point of release. The float divisor matters, since integer division would give 0 up
            // to the last step.
            runner.touchMoved(1, from + (to - from) * (i / 30.0f));
            f.game.frames(1);
        }
        runner.touchEnded(1, to);
        f.wait(0.4f);
    }
    std::string message() const { return TutorialFixture::text(A::kMessageTag, "Text"); }
    static const ParameterDAO::ParamsStruct& params() { return ParameterDAO::getInstance()->params; }

    TutorialFixture f;
};

} // namespace

TEST_F(TutorialAlbum, FromTheHintThroughTheThreeGesturesToTheAlbumWritingNothing) {
    // The way in: the first photo filed (progress 6), the terrace's hint, the album button.
    f.setProgress(EnumList::kTutorialFirstPhoto);
    TerraceScene* terrace = f.game.enter();
    f.touch();   // the hint's message goes, the arrow points at the album button
    f.tap(Popup::findBelow(terrace->getChildByTag(TerraceScene::kPlayWithBlubbyPopup), "Panel", "button_album"));
    f.wait(0.6f);
    // The album button itself moves the progress from 6 to 7.
    EXPECT_EQ(f.progress(), 7);
    ASSERT_NE(album(), nullptr);

    EXPECT_EQ(step(), 2);
    EXPECT_TRUE(TutorialFixture::shown(A::kMessageTag));
    EXPECT_EQ(message(), params().album_tutorial_text1);
    EXPECT_EQ(files(), (std::vector<std::string>{"res/img/album_tutorial_1.png", "res/img/album_tutorial_2.png"}));
    EXPECT_TRUE(slot(1)->isVisible());
    EXPECT_TRUE(slot(2)->isVisible());
    EXPECT_FALSE(slot(3)->isVisible());
    Node* pointer = album()->getChildByName("tapPoint");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getChildren().size(), 1u);
    EXPECT_FALSE(pointer->isVisible());
    // Photo count and number of best marks in one string, such as 3:1; ifnull turns the null sum
    // of an empty table into 0. It is compared after the gestures and again once the album proper
    // is open.
    const std::string photosBefore = f.game.store.value("select count(*) || ':' || ifnull(sum(is_best), 0) from userPhoto");

    f.touch();
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(message(), params().album_tutorial_text2);
    f.tap(slot(1), 0.4f);   // swallowed by the message: only the step goes on
    EXPECT_EQ(step(), 4);
    EXPECT_FALSE(slot(1)->getChildByName("best")->isVisible());
    EXPECT_TRUE(pointer->isVisible());

    // The same tap that was swallowed before now counts, because step 4 waits for it.
    f.tap(slot(1), 0.4f);
    EXPECT_EQ(step(), 5);
    EXPECT_TRUE(slot(1)->getChildByName("best")->isVisible());
    EXPECT_EQ(message(), params().album_tutorial_text3);
    f.touch(0.4f);
    EXPECT_EQ(step(), 6);

    drag(1, middle(album()->albumRoot()->getChildByName("button_trash")));
    EXPECT_EQ(files().size(), 2u) << "the trash waits for its step";
    EXPECT_EQ(step(), 6);
    // Dropping slot 1 on slot 2 swaps the two pictures, so slot 1 holds picture 2 afterwards.
    drag(1, middle(slot(2)));
    EXPECT_EQ(step(), 7);
    EXPECT_EQ(files(), (std::vector<std::string>{"res/img/album_tutorial_2.png", "res/img/album_tutorial_1.png"}));
    f.touch(0.4f);
    EXPECT_EQ(step(), 8);
    // Slot 1 goes to the trash and with it picture 2. Picture 1 moves up from slot 2, which leaves
    // slot 1 filled and slot 2 hidden.
    drag(1, middle(album()->albumRoot()->getChildByName("button_trash")));
    EXPECT_EQ(step(), 9);
    EXPECT_EQ(files(), (std::vector<std::string>{"res/img/album_tutorial_1.png"}));
    EXPECT_TRUE(slot(1)->isVisible());
    EXPECT_FALSE(slot(2)->isVisible());
    EXPECT_EQ(message(), params().album_tutorial_text5);

    EXPECT_EQ(f.game.store.value("select count(*) || ':' || ifnull(sum(is_best), 0) from userPhoto"), photosBefore);
    // The touch at step 9 ends the tutorial: progress 8 is saved and the scene replaced, for which
    // the longer wait leaves time.
    f.touch(1.0f);
    EXPECT_EQ(f.progress(), 8);
    EXPECT_EQ(album(), nullptr);
    EXPECT_NE(dynamic_cast<AlbumScene*>(screen()), nullptr) << "the album proper";
    EXPECT_EQ(f.game.store.value("select count(*) || ':' || ifnull(sum(is_best), 0) from userPhoto"), photosBefore);
}

TEST_F(TutorialAlbum, AReleaseWithinAThirdOfASecondIsIgnoredPhotoAndAll) {
    enterAlbum();
    // Two touches lead from step 2 to step 4, the first that accepts a tap on a photo.
    f.touch(0.4f);
    f.touch(0.4f);
    ASSERT_EQ(step(), 4);
    // The short wait is 7 frames and the tap adds 1 before its release, so about 0.13 s lie
    // between the two releases. The usual 0.4 s gives about 0.43 s, beyond the third of a second.
    f.touch(0.1f);   // handled: nothing at step 4 but the blocker
    f.tap(slot(1), 0.4f);
    EXPECT_EQ(step(), 4) << "too soon";
    EXPECT_FALSE(slot(1)->getChildByName("best")->isVisible());
    f.tap(slot(1), 0.4f);
    EXPECT_EQ(step(), 5);
}

TEST_F(TutorialAlbum, EveryVisitStartsAgainAndTheBackButtonKeepsTheProgress) {
    enterAlbum();
    f.touch(0.4f);
    f.touch(0.4f);
    ASSERT_EQ(step(), 4);
    // The back button needs a scene to return to, which is set by hand as the album was not
    // entered from the terrace.
    DataManager::getInstance()->albumReturnScene = "TerraceScene";
    f.tap(album()->albumRoot()->getChildByName("button_back"));
    f.wait(0.6f);
    EXPECT_EQ(f.progress(), 7);
    EXPECT_EQ(album(), nullptr);
    enterAlbum();
    // The step is kept in DataManager and stood at 4 on leaving; entering has to set it back to 2.
    EXPECT_EQ(step(), 2);
}
