// The terrace's scroll view with its exact constants: the drag threshold in inches, glide and
// settling, resistance beyond the limits, at most three touches, pinch zoom, its fixed
// priority and its clipping.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/device/Display.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "support/EngineTest.h"
#include "support/RecordingCanvas.h"
#include "terrace/ScrollViewMyExtension.h"

using namespace engine;

namespace {

class ScrollView : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Display::shared().setFrameSize(Size(640, 1136));  // one pixel per point
        Display::shared().setDPI(160);                    // so the threshold is 0.04375 * 160 = 7 points
        scene = startScene();
        view = ScrollViewMyExtension::create(Size(640, 1136));
        view->setContentSize(Size(1440, 1136));  // the terrace at level 1: only x can move
        view->setBounceable(false);
        scene->addChild(view, 1, 1);
    }
    float x() const { return view->getContentOffset().x; }
    Scene* scene = nullptr;
    ScrollViewMyExtension* view = nullptr;
};

} // namespace

TEST_F(ScrollView, LimitsAndClampingWhenNotBounceable) {
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(view->minContainerOffset(), Vec2(640 - 1440, 0));
    view->setContentOffset(Vec2(-2000, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(-800, 0));
    // content narrower than the view: the minimum exceeds the maximum and wins
    view->setContentSize(Size(400, 1136));
    view->setContentOffset(Vec2(-50, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(240, 0));
}

TEST_F(ScrollView, ADragBelowTheThresholdNeverScrollsAndTheFirstMoveAboveItOnlyArms) {
    view->setContentOffset(Vec2(-400, 0));
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {306, 500});  // 6 points = 0.0375 inch
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(x(), -400);
    runner().touchMoved(0, {310, 500});  // 10 points from the start: arms, moves nothing
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(x(), -400);
    runner().touchMoved(0, {330, 500});
    EXPECT_FLOAT_EQ(x(), -380);
    runner().touchCancelled(0);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollView, TheThresholdIsInInchesOfTheScreen) {
    Display::shared().setDPI(320);  // a denser screen: 14 pixels per 0.04375 inch, still 14 points here
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {312, 500});
    EXPECT_FALSE(view->isTouchMoved());
    runner().touchMoved(0, {315, 500});
    EXPECT_TRUE(view->isTouchMoved());
    runner().touchCancelled(0);
    Display::shared().setDPI(0);  // unknown density counts as 160
    EXPECT_FLOAT_EQ(Display::shared().getDPI(), 160);
}

TEST_F(ScrollView, AReleaseGlidesWithDecelerationThenSettles) {
    view->setContentOffset(Vec2(-400, 0));
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {320, 500});  // arms
    runner().touchMoved(0, {300, 500});  // -20 per move
    runner().touchEnded(0, {300, 500});
    EXPECT_FLOAT_EQ(x(), -420);
    // the terrace's vertical axis cannot move (min = max = 0), so y sits on its limit and the
    // glide ends after its first step: one more move by the last displacement
    frames(1);
    EXPECT_FLOAT_EQ(x(), -440);
    frames(5);
    EXPECT_FLOAT_EQ(x(), -440);
}

TEST_F(ScrollView, AGlideDeceleratesByTheRateUntilAtMostOneUnit) {
    view->setContentSize(Size(1440, 2000));
    view->setDirection(ScrollViewMyExtension::Direction::horizontal);
    view->setContentOffset(Vec2(-400, -400));
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {320, 500});
    runner().touchMoved(0, {310, 500});  // -10
    runner().touchEnded(0, {310, 500});
    float expected = x();
    float step = -10;
    for (int i = 0; i < 200 && std::fabs(step) > 1.0f; ++i) {
        expected += step;
        step *= 0.95f;
        frames(1);
        EXPECT_NEAR(x(), expected, 1e-3) << "step " << i;
    }
    frames(3);
    EXPECT_NEAR(x(), expected, 1e-3);  // stopped once the fling was at most 1 unit
}

TEST_F(ScrollView, ABounceableGlidePastAnEdgeStopsAtTheInsetAndSettlesInside) {
    view->setBounceable(true);
    view->setContentOffset(Vec2(-795, 0));
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {320, 500});
    runner().touchMoved(0, {300, 500});  // -20: to -815, beyond the minimum -800
    runner().touchEnded(0, {300, 500});
    float furthest = x();
    int framesOut = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        furthest = std::min(furthest, x());
        framesOut += x() < -800 ? 1 : 0;
    }
    EXPECT_LT(furthest, -900);  // glided out towards the inset at 0.2 of the view width (-928)
    EXPECT_FLOAT_EQ(x(), -800);              // and settled back on the limit
    EXPECT_LT(framesOut, 60);
}

TEST_F(ScrollView, DraggingBeyondALimitMeetsResistance) {
    view->setBounceable(true);
    view->setContentOffset(Vec2(30, 0));  // beyond the maximum
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {320, 500});  // arms
    runner().touchMoved(0, {340, 500});
    EXPECT_FLOAT_EQ(x(), 30 + 20 * 0.35f);
}

TEST_F(ScrollView, AThirdTouchIsOwnedButIdleAFourthIsRefusedAndOutsideTouchesAreIgnored) {
    int fourth = 0;
    TouchListener* after = TouchListener::create();
    after->onTouchBegan = [&](Touch* t, Event*) { if (t->getId() == 3) ++fourth; return false; };
    runner().events().addListenerWithFixedPriority(after, -1);
    runner().touchBegan(0, {100, 100});
    runner().touchBegan(1, {200, 100});
    runner().touchBegan(2, {300, 100});
    runner().touchBegan(3, {400, 100});
    runner().touchMoved(2, {350, 100});
    runner().touchMoved(0, {150, 100});
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
    EXPECT_EQ(fourth, 1);  // it reached the next listener: nothing swallows
    for (int id = 0; id < 4; ++id) runner().touchCancelled(id);
    view->setPosition(0, 600);  // now the view starts at y = 600
    runner().touchBegan(5, {100, 100});
    runner().touchMoved(5, {300, 100});
    runner().touchEnded(5, {300, 100});
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(ScrollView, APinchZoomsBetweenTheLimitsAndFingersOnOnePointWaitToSeparate) {
    view->setMinScale(0.5f);
    view->setMaxScale(2.0f);
    runner().touchBegan(0, {300, 500});
    runner().touchBegan(1, {300, 500});
    runner().touchMoved(1, {300, 500});
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);  // no division by a zero length
    runner().touchMoved(1, {400, 500});         // separated: the pinch starts here
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
    runner().touchMoved(1, {500, 500});         // twice the distance
    EXPECT_NEAR(view->getZoomScale(), 2.0f, 1e-4);
    runner().touchMoved(1, {900, 500});
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);  // clamped
    runner().touchCancelled(0);
    runner().touchCancelled(1);
}

TEST_F(ScrollView, WithBothLimitsAtOnePinchingNeverChangesTheScale) {
    runner().touchBegan(0, {200, 500});
    runner().touchBegan(1, {300, 500});
    runner().touchMoved(1, {500, 500});
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
}

TEST_F(ScrollView, ItsFixedListenerRunsBeforeTheTerracesAndLeavesWithTheView) {
    std::string order;
    TouchListener* terrace = TouchListener::create();
    terrace->onTouchBegan = [&](Touch*, Event*) { order += "terrace "; return true; };
    terrace->onTouchMoved = [&](Touch*, Event*) { order += "terrace-moved(" + std::to_string(int(x())) + ") "; };
    runner().events().addListenerWithFixedPriority(terrace, -1);
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {320, 500});
    runner().touchMoved(0, {300, 500});
    EXPECT_EQ(order, "terrace terrace-moved(0) terrace-moved(-20) ");  // the view moved first
    runner().touchEnded(0, {300, 500});
    size_t before = runner().events().listenerCount();
    view->removeFromParent();
    frames(1);  // nothing holds it any more
    EXPECT_EQ(runner().events().listenerCount(), before - 1);
}

TEST_F(ScrollView, ChildrenGoIntoTheContainerAndAreClippedToTheViewRect) {
    Node* picture = Node::create();
    view->addChild(picture, 0, 10);
    EXPECT_EQ(picture->getParent(), view->getContainer());
    view->setScale(0.5f);
    view->setPosition(10, 20);
    EXPECT_EQ(view->getViewRect(), Rect(10, 20, 320, 568));
    view->setScaleX(-0.5f);
    EXPECT_EQ(view->getViewRect(), Rect(10 - 320, 20, 320, 568));
    testsupport::RecordingCanvas canvas;
    view->setScaleX(0.5f);
    canvas.beginFrame(Size(640, 1136));
    scene->visit(canvas, DrawState());
    ASSERT_FALSE(canvas.entries.empty());
    EXPECT_EQ(canvas.entries.front().kind, "clip");
    EXPECT_EQ(canvas.entries.front().world, Rect(10, 20, 320, 568));
}

TEST_F(ScrollView, DisablingTouchForgetsTheFingersAndAnAnimatedOffsetTakesAFifteenthOfASecond) {
    runner().touchBegan(0, {300, 500});
    runner().touchMoved(0, {320, 500});
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchEnabled());
    runner().touchMoved(0, {400, 500});
    EXPECT_FLOAT_EQ(x(), 0);
    view->setTouchEnabled(true);
    view->setContentOffset(Vec2(-300, 0), true);
    frames(6, 0.0125f);
    EXPECT_NEAR(x(), -150, 1e-3);
    frames(6, 0.0125f);
    EXPECT_FLOAT_EQ(x(), -300);
}

TEST_F(ScrollView, NodeVisibilityFollowsTheShownPartOfTheContainer) {
    Node* near = Node::create();
    near->setContentSize(Size(50, 50));
    near->setPosition(100, 100);
    Node* far = Node::create();
    far->setContentSize(Size(50, 50));
    far->setPosition(1300, 100);
    view->addChild(near, 0, 1);
    view->addChild(far, 0, 2);
    EXPECT_TRUE(view->isNodeVisible(near));
    EXPECT_FALSE(view->isNodeVisible(far));
    view->setContentOffset(Vec2(-800, 0));
    EXPECT_FALSE(view->isNodeVisible(near));
    EXPECT_TRUE(view->isNodeVisible(far));
}
