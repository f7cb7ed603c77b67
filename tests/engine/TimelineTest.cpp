// Scene-file timelines played on nodes: ranges at 60 frames a second, loops, callbacks,
// pausing, several timelines on one node, and timelines run on a node other than the root.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/scenefile/Timeline.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// "Panel" moves x from 0 at frame 0 to 60 at frame 60; its opacity falls 255 -> 0 over 30..60
const char* kPopup = R"({
  "root": { "name": "popup", "children": [ { "name": "Panel", "children": [ { "name": "button_ok" } ] } ] },
  "timeline": { "lastFrame": 60, "clips": { "alert_show": [0, 15], "alert_hide": [30, 45] },
    "tracks": [
      { "node": "Panel", "property": "position", "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 60, "value": [60, 0] } ] },
      { "node": "Panel", "property": "opacity", "keys": [ { "frame": 30, "value": 255 }, { "frame": 60, "value": 0 } ] },
      { "node": "Panel/button_ok", "property": "visible", "keys": [ { "frame": 0, "value": false }, { "frame": 10, "value": true } ] }
    ] } })";

// a second file animating the same property differently (x to -60)
const char* kOther = R"({ "root": { "children": [ { "name": "Panel" } ] },
  "timeline": { "lastFrame": 60, "tracks": [
    { "node": "Panel", "property": "position", "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 60, "value": [-60, 0] } ] } ] } })";

// Puts the popup tree into a running scene before each test, so that its actions are stepped by
// frames(). Both node pointers are plain ones into that tree and hold no reference. Panel's x
// equals the frame number in popup.csb, which lets the tests read the timeline's place from the
// node.
class Timelines : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneFileLoader::clearCache();
        write("popup.csb", kPopup);
        write("other.csb", kOther);
        root = SceneFileLoader::load("popup.csb");
        startScene()->addChild(root);
        panel = root->getChildByName("Panel");
    }
    // Returns a plain pointer without a reference. A finished range leaves its node, so a test
    // should not use the pointer once the range has ended.
    Timeline* run(const char* file, Node* on) {
        Timeline* t = SceneFileLoader::createTimeline(file);
        on->runAction(t);
        return t;
    }
    Node* root = nullptr;
    Node* panel = nullptr;
};

} // namespace

TEST_F(Timelines, ARangePlaysAtSixtyFramesASecondAndCallsBackAtItsEnd) {
    Timeline* t = run("popup.csb", root);
    int ends = 0;
    t->setLastFrameCallback([&] { ++ends; });
    t->playRange(0, 30, false);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 0);  // the first frame shows at once
    frames(15);
    // 15 steps of 1/60 s are 15 timeline frames, and x grows by 60 over 60 frames.
    EXPECT_NEAR(panel->getPositionX(), 15, 1e-3);
    EXPECT_EQ(t->getCurrentFrame(), 15);
    // The key at frame 10 has switched the button on; before it the button was hidden.
    EXPECT_TRUE(root->findNode("Panel/button_ok")->isVisible());
    frames(15);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 30);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);  // a finished range leaves its node
}

TEST_F(Timelines, ALoopWrapsAndCallsBackEachTime) {
    Timeline* t = run("popup.csb", root);
    int wraps = 0;
    t->setLastFrameCallback([&] { ++wraps; });
    // A round from 5 to 35 is 30 frames, so 75 frames give two wraps and 15 frames more: 5 + 15 =
    // 20.
    t->playRange(5, 35, true);
    frames(75);  // two and a half rounds of 30 frames
    EXPECT_EQ(wraps, 2);
    EXPECT_EQ(t->getCurrentFrame(), 20);
    EXPECT_TRUE(t->isPlaying());
}

TEST_F(Timelines, AOneFrameRangeShowsItsFrameAndCallsBack) {
    Timeline* t = run("popup.csb", root);
    int ends = 0;
    t->setLastFrameCallback([&] { ++ends; });
    t->playRange(45, 45, false);
    frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 45);
    // Frame 45 is halfway between the opacity keys at 30 and 60: 127.5, rounded to 128.
    EXPECT_EQ(panel->getOpacity(), 128);
}

TEST_F(Timelines, PausingHoldsAFrameAndACallbackMayPlayOn) {
    Timeline* t = run("popup.csb", root);
    t->pauseAtFrame(20);
    frames(10);
    EXPECT_EQ(t->getCurrentFrame(), 20);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 20);
    EXPECT_FALSE(t->isPlaying());
    // the tutorial message: frames 0 to 15 once, then 30 to 45 looping
    t->setLastFrameCallback([t] { t->playRange(30, 45, true); t->setLastFrameCallback(nullptr); });
    // The clip ends after 15 frames and the callback starts the loop, then clears itself so that
    // later wraps do not restart it. After 20 frames the loop is around frame 35.
    t->playClip("alert_show", false);
    frames(20);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_GE(t->getCurrentFrame(), 30);
    // Playing on from inside the callback keeps the timeline on its node, where a finished range
    // would have been removed.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(Timelines, SeveralTimelinesApplyInStartOrderTheLaterWinning) {
    Timeline* idle = run("popup.csb", root);
    idle->playFrom(0, true);
    Timeline* over = run("other.csb", root);
    over->playRange(0, 30, false);
    frames(10);
    // At frame 10 the idle loop alone would give +10; the timeline started after it overwrites
    // that with -10.
    EXPECT_NEAR(panel->getPositionX(), -10, 1e-3);  // the later one wins the shared property
    frames(25);
    // The idle loop kept running underneath: 10 + 25 = 35, while the other range ended at frame
    // 30.
    EXPECT_NEAR(panel->getPositionX(), 35, 1e-3);   // once it ended the idle loop shows again
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(Timelines, ATimelineRunsOnAnInnerNodeWithTracksFoundFromThere) {
    // The tracks name "Panel" and "Panel/button_ok" as seen from the root; run on the panel, they
    // still reach the panel itself and its child.
    Timeline* t = run("popup.csb", panel);
    t->playRange(30, 45, false);
    frames(15);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 45);
    EXPECT_EQ(panel->getOpacity(), 128);
    // The last visibility key is at frame 10, before the range begins, and its value holds from
    // there on.
    EXPECT_TRUE(panel->getChildByName("button_ok")->isVisible());
}

TEST_F(Timelines, StoppingTheNodesActionsOrTheTagStopsTimelinesAndTheirCallbacks) {
    int ends = 0;
    Timeline* a = run("popup.csb", root);
    a->setTag(100000);
    a->setLastFrameCallback([&] { ++ends; });
    a->playFrom(0, false);
    root->stopActionByTag(100000);
    Timeline* b = run("popup.csb", root);
    b->setLastFrameCallback([&] { ++ends; });
    b->playFrom(0, false);
    root->removeFromParent();  // with clean-up
    // 70 frames go past the last frame, 60, so a timeline that was still running would have called
    // back by now.
    frames(70);
    EXPECT_EQ(ends, 0);
}

TEST_F(Timelines, AFrameChosenBeforeTheTimelineRunsShowsWhenItStarts) {
    panel->setPosition(99, 99);
    Timeline* t = SceneFileLoader::createTimeline("popup.csb");
    // The chosen frame is remembered and applied by runAction(), so x goes from 99 to 0 without a
    // frame being stepped.
    t->pauseAtFrame(0);
    root->runAction(t);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 0);
    Timeline* idle = SceneFileLoader::createTimeline("popup.csb");
    panel->setPosition(99, 99);
    root->runAction(idle);  // never told to play: leaves the tree alone
    EXPECT_FLOAT_EQ(panel->getPositionX(), 99);
}

TEST_F(Timelines, UnknownClipsAreReported) {
    Timeline* t = run("popup.csb", root);
    // An unknown clip is reported like a missed lookup and would fail the test without this scope.
    OptionalLookup optional;
    EXPECT_FALSE(t->playClip("nope", false));
    EXPECT_TRUE(t->hasClip("alert_hide"));
}
