// Schedules and actions on nodes: timing, order, tags, pausing and their end with the node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scheduling/Call.h"
#include "engine/scheduling/Delay.h"
#include "engine/scheduling/MoveTo.h"
#include "engine/scheduling/RepeatForever.h"
#include "engine/scheduling/Sequence.h"
#include "engine/scheduling/Show.h"
#include "engine/scheduling/Tween.h"
#include "engine/scheduling/TweenDelegate.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Each test starts with one plain node already in the started scene. That placement matters,
// because actions and schedules on a node outside the scene do not run.
class Actions : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        startScene()->addChild(node);
    }
    Node* node = nullptr;
};

// Records every value a tween hands over, with its key and in order of arrival, so a test can
// check the steps as well as the end value.
struct Dial : Node, TweenDelegate {
    std::vector<std::pair<std::string, float>> seen;
    void updateTweenAction(float value, const std::string& key) override { seen.emplace_back(key, value); }
};

} // namespace

TEST_F(Actions, ASequenceRunsDelayCallAndMoveInOrder) {
    std::vector<std::string> log;
    // Time left over from a finished step flows into the next. The delay ends at 0.5 s, the call
    // takes no time, and the move then runs from 0.5 s to 1.5 s. At 1.0 s it has had 0.5 of its
    // 1.0 s, which puts x at 50 of 100.
    node->runAction(Sequence::create({Delay::create(0.5f), Call::create([&] { log.push_back("called"); }),
                                      MoveTo::create(1.0f, Vec2(100, 0)), Call::create([&] { log.push_back("arrived"); })}));
    frames(1, 0.4f);
    EXPECT_TRUE(log.empty());
    frames(1, 0.6f);  // 1.0 s: the call ran, the move is halfway
    EXPECT_EQ(log, std::vector<std::string>({"called"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    // This frame ends exactly at 1.5 s. The move finishes and the call behind it runs in the same
    // frame, after which the finished sequence no longer counts as running on the node.
    frames(1, 0.5f);
    EXPECT_EQ(log, std::vector<std::string>({"called", "arrived"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverBlinksUntilStoppedByTag) {
    // Starting hidden makes the first true in the samples proof that the show step ran.
    node->setVisible(false);
    Action* blink = node->runAction(RepeatForever::create(
        Sequence::create({Show::create(), Delay::create(0.5f), Show::hide(), Delay::create(0.5f)})));
    blink->setTag(12);
    std::vector<bool> seen;
    // One blink lasts 1.0 s: shown for 0.5 s, then hidden for 0.5 s. The samples fall at 0.25,
    // 0.75, 1.25 and 1.75 s, in the middle of each half, so none of them lands on a moment of
    // switching.
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.25f);
        seen.push_back(node->isVisible());
        frames(1, 0.25f);
    }
    EXPECT_EQ(seen, std::vector<bool>({true, false, true, false}));
    EXPECT_EQ(node->getActionByTag(12), blink);
    node->stopActionByTag(12);
    EXPECT_EQ(node->getActionByTag(12), nullptr);
}

TEST_F(Actions, ATweenDrivesItsDelegate) {
    auto* dial = new Dial();
    dial->autorelease();
    node->addChild(dial);
    // Halfway through, the value is 1 + 0.5 * (3 - 1) = 2, and the second frame ends on 3. These
    // numbers are exact in a float, so plain equality holds.
    dial->runAction(Tween::create(1.0f, "zoom", 1.0f, 3.0f));
    frames(2, 0.5f);
    ASSERT_EQ(dial->seen.size(), 2u);
    EXPECT_EQ(dial->seen[0], std::make_pair(std::string("zoom"), 2.0f));
    EXPECT_EQ(dial->seen[1].second, 3.0f);
}

TEST_F(Actions, PausedNodesAndNodesOffTheSceneHoldTheirActionsAndSchedules) {
    int ticks = 0;
    // An interval of 0 means once per frame, whatever the frame's length.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(MoveTo::create(1.0f, Vec2(10, 0)));
    node->pause();
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    node->resume();
    // One frame gives exactly one tick: the three frames spent paused are not made up for.
    frames(1);
    EXPECT_EQ(ticks, 1);
    Node* loose = Node::create();  // never added: nothing of it runs
    int looseTicks = 0;
    loose->schedule([&](float) { ++looseTicks; }, 0, "tick");
    frames(2);
    EXPECT_EQ(looseTicks, 0);
}

TEST_F(Actions, KeyedSchedulesRunOnceRepeatAndAreReplacedByTheirKey) {
    std::vector<std::string> log;
    node->scheduleOnce([&](float) { log.push_back("first"); }, 0.5f, "delay");
    node->scheduleOnce([&](float) { log.push_back("second"); }, 0.5f, "delay");  // replaces
    node->schedule([&](float) { log.push_back("tick"); }, 1.0f, "clock");
    // 0.6 s is past the one-shot's 0.5 s but short of the clock's first second, so the log holds a
    // single entry. The one-shot then drops its own key.
    frames(1, 0.6f);
    EXPECT_EQ(log, std::vector<std::string>({"second"}));
    EXPECT_FALSE(node->isScheduled("delay"));
    frames(1, 3.0f);  // one long frame stands for the three seconds it covers
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 3);
    // The clock stands at 3.6 s, so the 5 s that follow would bring five more ticks if the key
    // were still scheduled.
    node->unschedule("clock");
    frames(1, 5.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 3);
}

TEST_F(Actions, AScheduleMayCancelItselfAndNothingRunsAfterCleanUp) {
    int runs = 0;
    // The callback removes its own schedule while it is being run. The scheduler has to survive
    // that and leave the remaining three of the five frames without a call.
    node->schedule([&](float) {
        if (++runs == 2) node->unschedule("self");
    }, 0, "self");
    frames(5);
    EXPECT_EQ(runs, 2);
    int late = 0;
    node->scheduleOnce([&](float) { ++late; }, 1.0f, "late");
    node->runAction(Sequence::create({Delay::create(1.0f), Call::create([&] { ++late; })}));
    // Both pieces of work are due at 1.0 s and still pending here. Removal cleans the node up and
    // drops them, so the 2 s frame that follows finds nothing to run.
    node->removeFromParent();
    frames(1, 2.0f);
    EXPECT_EQ(late, 0);
}
