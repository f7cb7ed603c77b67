// What stands on the terrace: toys at their places, the bowl, and the visitors on their spots.
#include "TerraceFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using namespace terracetest;
using engine::Node;
using engine::Vec2;

namespace {

// t is built anew for each test and brings the store, the files and the runner with it. The
// lookups go through terrace, which stays null until the test assigns the result of t.enter(), so
// prepare the state first, then enter, then look nodes up. A second enter() makes a new scene, and
// terrace must be assigned again before picture() is used.
class TerraceDrawing : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test runs on a store that
    // did not start or has no master data.
    void SetUp() override { ASSERT_TRUE(t.started); }
    Node* picture() { return terrace->scrollView->findDescendant("terrace"); }
    std::vector<Node*> toysNamed(const std::string& file) {
        std::vector<Node*> found;
        for (Node* child : picture()->getChildren())
            if (child->getName() == file) found.push_back(child);
        return found;
    }
    // Gives null both for no match and for several, so a toy drawn twice fails the same null check
    // as a missing one.
    Node* toy(const std::string& file) {
        auto found = toysNamed(file);
        return found.size() == 1 ? found[0] : nullptr;
    }
    TerraceFixture t;
    TerraceScene* terrace = nullptr;
};

} // namespace

TEST_F(TerraceDrawing, ToysStandAtTheirPlacesNearerOnesInFront) {
    t.placeToy(3, 2001);
    t.placeToy(12, 2006);
    terrace = t.enter();
    Node* ball = toy("toy_ball.csb");
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(ball->getPositionX(), 2880 * 0.5261596f, 0.01);
    EXPECT_NEAR(ball->getPositionY(), 1704 * 0.2831255f, 0.01);
    // (1 - 0.2831255) * 100 is 71.69, so the order is cut to 71 and not rounded to 72. The ball
    // has the smaller y and so lies in front of the bucket.
    EXPECT_EQ(ball->getLocalZOrder(), 71);
    EXPECT_EQ(toy("toy_bucket.csb")->getLocalZOrder(), 34);   // (1 - 0.65519124) * 100
    Node* panel = ball->findDescendant("toyPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 2001);
    EXPECT_TRUE(dynamic_cast<engine::Widget*>(panel)->isTouchEnabled());
    // Without visitors only the thumbnail shows.
    for (Node* child : ball->getChildren()) EXPECT_EQ(child->isVisible(), child->getName() == "thumbnail") << child->getName();
    // at() throws if the terrace has kept no entry for this toy, which fails the test just as a
    // wrong count does.
    EXPECT_EQ(terrace->toyChildVisibility.at(2001).size(), ball->getChildrenCount());
}

TEST_F(TerraceDrawing, BigToysOnlyOnTheFirstPlaceOfAPair) {
    // The factors in at are multiplied by the picture's 2880 by 1704. Place 0 gives x = 2880 *
    // 0.43038195, about 1239.5. For place 5, -1000 gives x = -2880000: the toy has a node and
    // counts as drawn, but stands far outside the picture.
    const struct { int place; bool drawn; Vec2 at; } cases[] = {
        {0, true, {0.43038195f, 0.6380086f}},   {1, false, {}}, {7, false, {}}, {10, false, {}}, {13, false, {}},
        {8, true, {0.15642361f, 0.3177817f}},   {5, true, {-1000, -1000}},
    };
    for (const auto& c : cases) {
        // Empties the places first, so that the toy of the case before cannot be found again and
        // spoil the count.
        for (auto& place : DataManager::getInstance()->fieldData) place = DataManager::_fieldStruct();
        t.placeToy(c.place, 2008);
        terrace = t.enter();
        auto found = toysNamed("toy_sandcastle.csb");
        // Counts the matches instead of calling toy(), whose null would not tell a missing toy
        // from one drawn twice.
        ASSERT_EQ(found.size(), c.drawn ? 1u : 0u) << "place " << c.place;
        if (!c.drawn) continue;
        EXPECT_NEAR(found[0]->getPositionX(), 2880 * c.at.x, 0.1) << "place " << c.place;
        EXPECT_NEAR(found[0]->getPositionY(), 1704 * c.at.y, 0.1) << "place " << c.place;
    }
}

TEST_F(TerraceDrawing, SpecialFileIsChosenByTheFirstCreature) {
    t.placeToy(2, 2004, {1030, 0, 0, 0, 0});
    // Creature 1030 comes here too, but in slot 1 behind 1001, so the toy keeps its ordinary file
    // and 1030 sits on chara_1.
    t.placeToy(4, 2004, {1001, 1030, 0, 0, 0});
    terrace = t.enter();
    ASSERT_NE(toy("toy_teaset_gentleman_1.csb"), nullptr);
    EXPECT_EQ(toy("toy_teaset_gentleman_1.csb")->findDescendant("1030,2,0")->getTag(), 1030);
    ASSERT_NE(toy("toy_teaset_1.csb"), nullptr);
    EXPECT_EQ(toy("toy_teaset_1.csb")->getChildByName("chara_1")->findDescendant("1030,4,1")->getTag(), 1030);   // an ordinary visitor
}

TEST_F(TerraceDrawing, OrdinaryVisitorsTakeTheSpotsInOrderWithTheirRealSlots) {
    ToyDAO::getInstance()->updateData("exist_blubby_num = 5", "toy_tag = 2003");
    t.placeToy(3, 2003, {1001, 0, 1002, 0, 1003});
    terrace = t.enter();
    Node* parasol = toy("toy_parasol.csb");
    ASSERT_NE(parasol, nullptr);
    // A key is creature, place and slot. Empty slots take no spot but still count in the key: 1002
    // from slot 2 sits on spot 1 as "1002,3,2", and 1003 from slot 4 on spot 2 as "1003,3,4".
    const struct { int spot; const char* key; int tag; } spots[] = {{0, "1001,3,0", 1001}, {1, "1002,3,2", 1002}, {2, "1003,3,4", 1003}};
    for (const auto& s : spots) {
        Node* spot = parasol->getChildByName("chara_" + std::to_string(s.spot));
        EXPECT_TRUE(spot->isVisible());
        Node* panel = spot->findDescendant(s.key);
        ASSERT_NE(panel, nullptr) << s.key;
        EXPECT_EQ(panel->getTag(), s.tag);
        EXPECT_TRUE(dynamic_cast<engine::Widget*>(panel)->isTouchEnabled());
        // each part shows the transparent picture with the creature's frame on it
        EXPECT_EQ(parasol->findDescendant("chara_" + std::to_string(s.spot) + "_0")->getChildrenCount(), 1u);
    }
    EXPECT_FALSE(parasol->getChildByName("thumbnail")->isVisible());
}

TEST_F(TerraceDrawing, CompanionOfASpecialPairIsAnOrdinaryVisitorOnTheNextSpot) {
    t.placeToy(0, 2024, {1026, 1003, 0, 0, 0});
    terrace = t.enter();
    Node* sofa = toy("toy_sofa_2_twin.csb");
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->getChildByName("chara_0")->findDescendant("1026,0,0")->getTag(), 1026);
    EXPECT_TRUE(sofa->findDescendant("chara_0_0")->isVisible());   // both twins
    Node* companion = sofa->getChildByName("chara_1");
    EXPECT_TRUE(companion->isVisible());
    EXPECT_EQ(companion->findDescendant("1003,0,1")->getTag(), 1003);
}

TEST_F(TerraceDrawing, TheMotherEatsAtTheBowlBlinking) {
    // She is put at the toy on place 6 but drawn at the bowl, where her key "1009,6,0" still names
    // that place and slot.
    t.placeToy(6, 2009, {1009, 0, 0, 0, 0});
    terrace = t.enter();
    Node* bowl = picture()->getChildByName("terraceFood");
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ(bowl->getTag(), 2);
    EXPECT_EQ(bowl->getLocalZOrder(), 1000);
    EXPECT_TRUE(terrace->isFoodBlubbyDrawn);
    Node* full = bowl->getChildByName("notEmpty");
    EXPECT_FLOAT_EQ(bowl->getChildByName("foodPanel")->getContentSize().width, full->getContentSize().width * 0.5f);
    Node* chara = bowl->getChildByName("chara_0");
    EXPECT_TRUE(chara->isVisible());
    EXPECT_EQ(chara->findDescendant("1009,6,0")->getTag(), 1009);
    // Which picture shows first is left open. The test asks that just one of the two is visible,
    // and that the state has flipped after the 32 frames of wait(0.5f).
    const bool first = chara->getChildByName("chara_0_0")->isVisible();
    EXPECT_NE(first, chara->getChildByName("chara_0_1")->isVisible());
    t.wait(0.5f);
    EXPECT_NE(chara->getChildByName("chara_0_0")->isVisible(), first);
    // Her toy shows only its thumbnail.
    for (Node* child : toy("toy_windchime.csb")->getChildren()) EXPECT_EQ(child->isVisible(), child->getName() == "thumbnail");
}

TEST_F(TerraceDrawing, BowlShowsTheServedFoodAndItsLevel) {
    t.setStatus("food_rest = 0");
    terrace = t.enter();
    Node* bowl = picture()->getChildByName("terraceFood");
    ASSERT_NE(bowl, nullptr);
    EXPECT_NEAR(bowl->getPositionX(), 2880 * 0.40868345f, 0.01);
    EXPECT_FALSE(bowl->getChildByName("notEmpty")->isVisible());
    EXPECT_TRUE(bowl->getChildByName("empty")->isVisible());
    Node* panel = bowl->getChildByName("foodPanel");
    EXPECT_EQ(panel->getTag(), 3001);
    EXPECT_EQ(panel->getPosition(), Vec2(-150, -70));
    EXPECT_FALSE(bowl->getChildByName("chara_0")->isVisible());
}

TEST_F(TerraceDrawing, ToysAndCreaturesWithoutMasterRowsAreNotDrawn) {
    t.placeToy(0, 2099, {1001, 0, 0, 0, 0});          // a toy newer master data dropped
    t.placeToy(3, 2001, {1099, 1001, 0, 0, 0});       // a creature it dropped (its sheet is missing)
    terrace = t.enter();
    EXPECT_EQ(picture()->getChildrenCount(), 2u);      // the ball and the bowl
    Node* ball = toy("toy_ball.csb");
    ASSERT_NE(ball, nullptr);
    // 1099 in slot 0 is passed over without losing the visitor behind it, whose key keeps slot 1.
    EXPECT_NE(ball->findDescendant("1001,3,1"), nullptr);
}

TEST_F(TerraceDrawing, MoreSpotsThanSlotsCountAsFive) {
    // Nine spots are claimed, while placeToy() holds the creature list to DataManager::kSlotCount
    // entries. The visitor at index 4 must still be drawn.
    ToyDAO::getInstance()->updateData("exist_blubby_num = 9", "toy_tag = 2003");
    t.placeToy(3, 2003, {1001, 1002, 1003, 1004, 1005});
    terrace = t.enter();
    EXPECT_NE(toy("toy_parasol.csb")->findDescendant("1005,3,4"), nullptr);
}

TEST_F(TerraceDrawing, FileNamesFromDownloadedDataStayInsideTheResources) {
    const std::string outside = t.store.dir.file("outside");
    // write() puts this beside the resource folder, so the first name below leads to a scene file
    // that exists. If the loader followed it, the toy would be drawn and the child count would be
    // 2.
    t.write("../outside/evil.csb", R"({"root":{"type":"Node"}})");
    for (const char* name : {"../outside/evil", "/etc/passwd", "http://example.com/x"}) {
        ToyDAO::getInstance()->updateData("file_path = " + SQLiteDAO::quoteText(name), "toy_tag = 2001");
        t.placeToy(3, 2001);
        // Declared inside the loop and before enter(), so that it is in place while the terrace
        // loads and each name gets its own count.
        engine::ExpectedError refused;
        terrace = t.enter();
        EXPECT_EQ(picture()->getChildrenCount(), 1u) << name;   // only the bowl
        EXPECT_GE(refused.count(), 1) << name;
    }
}
