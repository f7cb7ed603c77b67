// The album tutorial's hint on the terrace: after the first photo, the creature photographed
// is shown with a message that points the player at the album button.
#include "TerraceFixture.h"

#include "engine/ui/Text.h"
#include "terrace/Popup.h"

using namespace terracetest;
using engine::Node;

namespace {

// Both tests choose a creature through `selectedBlubbyId`, enter the terrace and look for the hint
// by its tag. The choice must come before `enter()`, because the hint is already expected when
// that call returns.
class AlbumHint : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on a store that did
        // not start.
        ASSERT_TRUE(t.started);
        UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialFirstPhoto);
    }
    Node* optional(TerraceScene* terrace, int tag) {
        // Lookups are strict in every test, so without this scope an absent tag would itself fail
        // the test instead of returning null to be checked.
        engine::OptionalLookup mayBeAbsent;
        return terrace->getChildByTag(tag);
    }
    TerraceFixture t;
};

} // namespace

TEST_F(AlbumHint, TheMessageShowsThenTheArrowPointsAtTheAlbumButton) {
    DataManager::getInstance()->selectedBlubbyId = 1003;
    TerraceScene* terrace = t.enter();
    Node* message = optional(terrace, TerraceScene::kAlbumHintTag);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->getLocalZOrder(), 10000);
    EXPECT_EQ(dynamic_cast<engine::Text*>(Popup::findBelow(message, "Panel", "Text"))->getString(),
              ParameterDAO::getInstance()->params.for_album_tutorial_text2);
    // Checked before any tap: entering with the hint already finishes this tutorial flag and moves
    // the step to 2.
    EXPECT_TRUE(UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialToAlbum));
    EXPECT_EQ(DataManager::getInstance()->albumTutorialStep, 2);
    EXPECT_EQ(DataManager::getInstance()->selectedBlubbyId, 1003) << "the album button opens the photographed creature's album";

    t.runner().tap(engine::Vec2(320, 300));   // anywhere
    t.wait(0.5f);
    EXPECT_FALSE(message->isVisible());
    Node* arrow = optional(terrace, TerraceScene::kAlbumArrowTag);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getLocalZOrder(), 100000);
    Node* album = Popup::findBelow(terrace->getChildByTag(TerraceScene::kPlayWithBlubbyPopup), "Panel", "button_album");
    // The arrow is a direct child of the terrace and the button sits inside a popup, so the two
    // are compared in world space.
    EXPECT_EQ(arrow->getPosition(), album->convertToWorldSpaceAR(engine::Vec2()));

    // While the arrow shows, the catalogue stays shut.
    const int taps = t.taps();
    t.tapNode(terrace->getChildByTag(3)->findNode("navigation/button_album"));
    EXPECT_EQ(t.taps(), taps);
    EXPECT_NE(TerraceScene::getRunningTerrace(), nullptr);
}

TEST_F(AlbumHint, NoHintForACreatureWithoutItsRows) {
    for (int creature : {-1, 1099}) {
        DataManager::getInstance()->selectedBlubbyId = creature;
        // Set again on each pass, so that 1099 starts with the same flag as -1.
        UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialFirstPhoto);
        TerraceScene* terrace = t.enter();
        EXPECT_EQ(optional(terrace, TerraceScene::kAlbumHintTag), nullptr) << creature;
        EXPECT_FALSE(UserStatusDAO::getInstance()->isFinishTutorial(EnumList::kTutorialToAlbum)) << creature;
    }
}
