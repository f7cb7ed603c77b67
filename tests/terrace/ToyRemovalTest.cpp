// Taking a toy back: its thumbnail offers the removal; confirming it turns every visitor on
// it into a shell gift naming the toy and empties its places, in memory and in the file.
#include "PlayFixture.h"

#include "../simulation/KillTest.h"
#include "engine/ui/Text.h"
#include "terrace/RemoveToyPopup.h"

using namespace terracetest;
using engine::Node;

namespace {

class ToyRemoval : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(p.t.started); }
    Node* toyNode(const char* file) {
        engine::OptionalLookup mayBeGone;
        return p.terrace->findDescendant(file);
    }
    PlayFixture p{{1009, 0, 0, 0, 0}};   // only the mother, who eats at the bowl: the toy shows its thumbnail
};

} // namespace

TEST_F(ToyRemoval, TheMotherAtTheBowlLeavesAGiftAndTheToyGoes) {
    p.enter();
    ASSERT_NE(toyNode("toy_teaset_1.csb"), nullptr);
    Node* thumb = toyNode("toy_teaset_1.csb")->findDescendant("toyPanel");
    ASSERT_TRUE(thumb->isVisibleInTree());
    p.t.tapNode(thumb);
    Node* popup = p.terrace->getChildByTag(TerraceScene::kRemoveToyPopup);
    EXPECT_FALSE(popup->isVisible());
    p.t.wait(0.1f);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(popup->findDescendant("text"))->getString(),
              ParameterDAO::getInstance()->params.remove_toy_in_terrace_alert_text);
    EXPECT_EQ(p.effects("se_09_pop-up"), 1);
    EXPECT_EQ(DataManager::getInstance()->selectedToyId, PlayFixture::kToy);

    p.t.tapNode(popup->findDescendant("button_ok"));
    const auto gifts = p.t.store.query("select blubby_id, toy_id from userShell");
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0], (std::vector<std::string>{"1009", "2004"}));
    const auto& spot = DataManager::getInstance()->fieldData[PlayFixture::kPlace];
    EXPECT_EQ(spot.toy_tag, 0);
    EXPECT_EQ(spot.blubby_ids, std::vector<int32_t>(5, 0));
    EXPECT_EQ(p.t.store.query("select toy_tag, blubby_ids from userField where position_index = 3")[0],
              (std::vector<std::string>{"0", "0,0,0,0,0"}));
    EXPECT_EQ(toyNode("toy_teaset_1.csb"), nullptr);
    p.t.wait(0.4f);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(ToyRemoval, CancelKeepsTheToyAndABigToyFreesBothPlaces) {
    p.t.placeToy(0, 2012);
    p.t.placeToy(1, 2012);
    p.enter();
    Node* popup = p.terrace->getChildByTag(TerraceScene::kRemoveToyPopup);
    p.t.tapNode(toyNode("toy_teaset_1.csb")->findDescendant("toyPanel"));
    p.t.wait(0.1f);
    p.t.tapNode(popup->findDescendant("button_cancell"));
    p.t.wait(0.4f);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(DataManager::getInstance()->fieldData[PlayFixture::kPlace].toy_tag, PlayFixture::kToy);
    EXPECT_TRUE(p.t.store.query("select id from userShell").empty());

    p.terrace->removeToy(2012);
    EXPECT_EQ(DataManager::getInstance()->fieldData[0].toy_tag, 0);
    EXPECT_EQ(DataManager::getInstance()->fieldData[1].toy_tag, 0);
    EXPECT_EQ(toyNode("toy_pool.csb"), nullptr);
    EXPECT_NE(toyNode("toy_teaset_1.csb"), nullptr);
}

// The story: the game was stopped after the visitors' gifts were written but before their
// place was emptied, and the next trip paid the same visitors again.
TEST_F(ToyRemoval, AStoppedRemovalLeavesAllOrNothing) {
    p.t.placeToy(PlayFixture::kPlace, PlayFixture::kToy, {1005, 1009, 0, 0, 0});
    UserFieldDAO::getInstance()->updateData("toy_tag = 2004, blubby_ids = '1005,1009,0,0,0'", "position_index = 3");
    p.enter();
    if (simtest::KillTest::inChild()) {
        simtest::KillTest::armChild();
        p.terrace->removeToy(PlayFixture::kToy);
        return;
    }
    simtest::KillTest kill(p.t.store, {"userShell", "userField"});
    kill.checkEveryCut();
}

// A drag that starts on a toy's thumbnail scrolls the terrace (the finger is handed on to the
// view while it is delivered) and offers no removal.
TEST_F(ToyRemoval, ADragFromAToyScrollsTheTerrace) {
    p.t.setLevel(4);
    p.enter();
    Node* thumb = toyNode("toy_teaset_1.csb")->findDescendant("toyPanel");
    const engine::Vec2 from = thumb->convertToWorldSpace(engine::Vec2(thumb->getContentSize().width / 2, thumb->getContentSize().height / 2));
    const engine::Vec2 before = p.terrace->scrollView->getContentOffset();
    p.t.dragScreen(from, engine::Vec2(-120, 0));
    EXPECT_LT(p.terrace->scrollView->getContentOffset().x, before.x - 50);
    p.t.wait(0.3f);
    EXPECT_FALSE(p.terrace->getChildByTag(TerraceScene::kRemoveToyPopup)->isVisible());
}
