// The scene helpers every screen uses: loading scene files, finding nodes by name one after the
// other, playing timelines under the game's tag, and the screen-shape tests.
#include <gtest/gtest.h>

#include "app/BaseScene.h"
#include "app/MuboUtils.h"
#include "base/MyUtility.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Display.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The toy's three children come in the order thumbnail, chara_0, chara_1, so chara_1 sits at index
// 2. Both spots hold a node named Panel_0, which gives the lookups by name a duplicate to deal
// with. The timeline moves chara_0 by one unit of x per frame, so a position of 15 reads directly
// as frame 15.
const char* kToy = R"({
  "root": { "name": "toy", "children": [
    { "name": "thumbnail" },
    { "name": "chara_0", "children": [ { "name": "Panel_0" } ] },
    { "name": "chara_1", "children": [ { "name": "Panel_0" } ] } ] },
  "timeline": { "lastFrame": 30, "tracks": [
    { "node": "chara_0", "property": "position", "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 30, "value": [30, 0] } ] } ] } })";

class TestScene : public BaseScene {
public:
    // The new object goes to the autorelease pool, so the caller does not own it; SetUp adds it to
    // the scene at once, and the scene keeps it from then on.
    static TestScene* create() {
        auto* s = new TestScene();
        s->init();
        s->autorelease();
        return s;
    }
};

class SceneHelpers : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cached scene files are dropped before the new ones are written, so that a test loads its
        // own toy_ball.csb and not one parsed earlier under the same name.
        SceneFileLoader::clearCache();
        write("toy_ball.csb", kToy);
        write("still.csb", R"({ "root": { "name": "still" } })");
        Scene* scene = startScene();
        layer = TestScene::create();
        scene->addChild(layer);
    }
    TestScene* layer = nullptr;
};

} // namespace

TEST_F(SceneHelpers, GetCsbNodeNamesTheRootAfterItsFileAndPlacesIt) {
    Node* n = BaseScene::getCsbNode("toy_ball.csb", Vec2(10, 20));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getName(), "toy_ball.csb");
    EXPECT_EQ(n->getPosition(), Vec2(10, 20));
    Node* spot = BaseScene::getCsbNodeByChildName(n, "chara_1");
    // Index 2 is chara_1 itself: thumbnail is 0 and chara_0 is 1. Comparing pointers shows that
    // the node of the tree is returned.
    EXPECT_EQ(spot, n->getChildren()[2]);
}

TEST_F(SceneHelpers, FindInitialNodeByNameTakesNodesOfOneNameOneAfterTheOther) {
    Node* toy = BaseScene::getCsbNode("toy_ball.csb", Vec2());
    layer->addChild(toy);
    int failures = Log::failureCount();
    // Each take renames the node it returns to "//Panel_0", which hides it from the next call. So
    // the first call yields the panel of chara_0, the second that of chara_1, and the third finds
    // none left.
    Node* first = BaseScene::findInitialNodeByName("Panel_0");
    Node* second = BaseScene::findInitialNodeByName("Panel_0");
    Node* third = BaseScene::findInitialNodeByName("Panel_0");
    EXPECT_EQ(first->getParent()->getName(), "chara_0");
    EXPECT_EQ(second->getParent()->getName(), "chara_1");
    EXPECT_EQ(first->getName(), "//Panel_0");
    EXPECT_EQ(third, nullptr);
    EXPECT_EQ(Log::failureCount(), failures);  // the take that finds nothing is no fault
    // Opened only after the failure count has been compared, so it covers the one lookup below
    // that is meant to miss and does not soften the check above.
    OptionalLookup optional;
    EXPECT_EQ(toy->findNode("chara_0/Panel_0"), nullptr);  // renamed, so no longer found by its old name
}

TEST_F(SceneHelpers, FindAndRemoveByNameSearchTheRunningSceneByDefault) {
    layer->addChild(BaseScene::getCsbNode("toy_ball.csb", Vec2()));
    EXPECT_NE(BaseScene::findNodeByName("thumbnail"), nullptr);
    BaseScene::removeNodeByName("thumbnail");
    // Declared after the removal, so that just the last lookup, which must miss, counts as
    // optional.
    OptionalLookup optional;
    EXPECT_EQ(BaseScene::findNodeByName("thumbnail"), nullptr);
}

TEST_F(SceneHelpers, PlayCsbAnimationRunsUnderTheGameTagAndIsKeptByFileName) {
    Node* toy = BaseScene::getCsbNode("toy_ball.csb", Vec2());
    layer->addChild(toy);
    layer->playCsbAnimation("toy_ball.csb", toy, true, 0);
    // The count is asserted before the map is indexed, because operator[] would insert an empty
    // entry for a missing name.
    ASSERT_EQ(layer->animationMap.count("toy_ball.csb"), 1u);
    Timeline* t = layer->animationMap["toy_ball.csb"];
    EXPECT_EQ(toy->getActionByTag(BaseScene::kAnimationTag), t);
    frames(45);
    // 45 frames on a timeline of 30 leave 45 - 30 = 15; the jump back to the start costs no frame
    // of its own.
    EXPECT_EQ(t->getCurrentFrame(), 15);  // looped once
    // another toy of the same file frozen at the frame the running one shows
    Node* copy = BaseScene::getCsbNode("toy_ball.csb", Vec2());
    layer->addChild(copy);
    // The copy is given frame 15 as its frame to show. Had it kept running through the five frames
    // below, chara_0 would stand at 20 instead of 15.
    BaseScene::pauseCsbAnimation("toy_ball.csb", copy, false, t->getCurrentFrame());
    frames(5);
    EXPECT_FLOAT_EQ(copy->getChildByName("chara_0")->getPositionX(), 15);
}

TEST_F(SceneHelpers, RangesCallBackAndEndCsbAnimationResetsAndStops) {
    Node* toy = BaseScene::getCsbNode("toy_ball.csb", Vec2());
    layer->addChild(toy);
    int ends = 0;
    // The range from 10 to 20 is ten frames long, so ten steps are just enough to reach its end
    // and call back once.
    BaseScene::playCsbAnimation("toy_ball.csb", toy, 10, 20, false, [&] { ++ends; });
    frames(10);
    EXPECT_EQ(ends, 1);
    BaseScene::playCsbAnimation("toy_ball.csb", toy, true, [&] { ++ends; });
    // Five frames move chara_0 away from 0, so the 0 expected after the end call proves a reset
    // and not merely a stop.
    frames(5);
    BaseScene::endCsbAnimation("toy_ball.csb", toy);
    EXPECT_FLOAT_EQ(toy->getChildByName("chara_0")->getPositionX(), 0);
    EXPECT_EQ(toy->getNumberOfRunningActions(), 0u);
    // a file without a timeline: nothing happens
    Node* still = BaseScene::getCsbNode("still.csb", Vec2());
    layer->addChild(still);
    layer->playCsbAnimation("still.csb", still, true, 0);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layer->animationMap.count("still.csb"), 0u);
}

TEST(ToyPictures, BigImageToysAreExactlyTheListedTags) {
    const int big[] = {2003, 2007, 2008, 2010, 2011, 2012, 2013, 2014, 2017, 2018, 2021, 2024, 2025, 2026, 2027, 2028};
    int count = 0;
    // Each true adds 1. A total of 16, the length of the list, together with the loop below that
    // finds every listed tag true, leaves no unlisted tag in 2000 to 2030 that could be big.
    for (int tag = 2000; tag <= 2030; ++tag) count += BaseScene::isBigImageToy(tag);
    EXPECT_EQ(count, 16);
    for (int tag : big) EXPECT_TRUE(BaseScene::isBigImageToy(tag)) << tag;
    EXPECT_FALSE(BaseScene::isBigImageToy(2001));
}

TEST(ScreenShape, FourInchAndSmallScreens) {
    struct Case { float w, h; bool fourInch, small; };
    // The shape decides, not the number of pixels: 1136/640, 1920/1080 and 1704/960 are all about
    // 1.78 and count as four inch, while 960/640 = 1.5 and 1024/768 = 1.33 count as small.
    for (Case c : {Case{640, 1136, true, false}, Case{640, 960, false, true}, Case{1080, 1920, true, false},
                   Case{768, 1024, false, true}, Case{960, 1704, true, false}}) {
        Display::shared().setFrameSize(Size(c.w, c.h));
        EXPECT_EQ(MyUtility::is4InchDisplay(), c.fourInch) << c.w << "x" << c.h;
        EXPECT_EQ(MuboUtils::isSmallScreen(), c.small) << c.w << "x" << c.h;
    }
    // The display is shared by all tests in the process, so it is not left at the size of the last
    // case.
    Display::shared().setFrameSize(Size(640, 1136));
}

TEST(NodeLists, EmptyMeansNoNodes) {
    EXPECT_TRUE(MyUtility::isEmpty({}));
    Node* n = Node::create();
    EXPECT_FALSE(MyUtility::isEmpty({n}));
}
