// The scene runner: when replacements apply, the order of scene callbacks, fades, the frame
// loop and the main-thread queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/events/TouchListener.h"
#include "support/EngineTest.h"
#include "support/RecordingCanvas.h"

using engine::Scene;

namespace {

// Scenes write their callbacks into this one list, and the tests compare it with the expected
// order while they step the runner through replacements and fades. It lives outside the scenes
// because their destructors write to it too, which shows when the runner lets go of the old scene.
// The fixture empties it before each test, and tests that check a switch clear it again once the
// first scene is in place. Frame lengths are passed in by hand, so each check falls at a known
// point of a fade.
std::vector<std::string> calls;

// Each override logs before it calls Scene, so an entry marks the start of a stage and comes ahead
// of whatever the base class sets off.
class Watched : public Scene {
public:
    // init() runs after construction, so the virtual call reaches this class. autorelease() gives
    // up the creating reference, and from then on the runner's hold keeps the scene alive.
    static Watched* create(const std::string& name) {
        auto* s = new Watched(name);
        s->init();
        s->autorelease();
        return s;
    }
    bool init() override { calls.push_back(name_ + " init"); return Scene::init(); }
    void onEnter() override { calls.push_back(name_ + " enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { calls.push_back(name_ + " entered"); Scene::onEnterTransitionDidFinish(); }
    void onExit() override { calls.push_back(name_ + " exit"); Scene::onExit(); }
    ~Watched() override { calls.push_back(name_ + " destroyed"); }

private:
    explicit Watched(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

class SceneRunning : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

} // namespace

TEST_F(SceneRunning, AReplacementAppliesAtTheStartOfTheNextFrameInTheDocumentedOrder) {
    runner().runWithScene(Watched::create("A"));
    frames(1);
    calls.clear();
    runner().replaceScene(Watched::create("B"));
    // Asking for the switch only stores B as pending; A gets its exit when the next frame begins.
    EXPECT_EQ(calls, std::vector<std::string>({"B init"}));
    EXPECT_NE(runner().getRunningScene(), runner().getPendingScene());
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>({"B init", "A exit", "B enter", "B entered", "A destroyed"}));
}

TEST_F(SceneRunning, AFadeSwitchesAtItsMiddleAndFinishesAtItsEndWithTouchesSuspended) {
    runner().runWithScene(Watched::create("A"));
    frames(1);
    int began = 0;
    auto* l = engine::TouchListener::create();
    l->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++began; return true; };
    runner().events().addListenerWithFixedPriority(l, -1);
    calls.clear();
    runner().replaceSceneWithFade(Watched::create("B"), 0.5f);
    frames(1, 0.1f);
    EXPECT_TRUE(runner().isInTransition());
    runner().tap({10, 10});
    EXPECT_EQ(began, 0);
    // 0.1 + 0.2 = 0.3 s is past the middle at 0.25 s, so the scenes have changed, but "B entered"
    // has to wait for the end of the fade.
    frames(1, 0.2f);  // 0.3 s: past the middle
    EXPECT_EQ(calls, std::vector<std::string>({"B init", "A exit", "B enter", "A destroyed"}));
    // 0.55 s in total, beyond the 0.5 s of the fade.
    frames(1, 0.25f);
    EXPECT_FALSE(runner().isInTransition());
    EXPECT_EQ(calls.back(), "B entered");
    runner().tap({10, 10});
    // Exactly one: the tap made during the fade was dropped, not kept for later.
    EXPECT_EQ(began, 1);
}

TEST_F(SceneRunning, AReplacementDuringAFadeCompletesTheFadeFirst) {
    runner().runWithScene(Watched::create("A"));
    frames(1);
    calls.clear();
    runner().replaceSceneWithFade(Watched::create("B"), 1.0f);
    frames(1, 0.1f);
    runner().replaceScene(Watched::create("C"));
    frames(1);
    // The fade was only 0.1 s into its 1.0 s, so a single frame carries out the whole switch to B,
    // "B entered" included, and then the switch to C.
    EXPECT_EQ(calls, std::vector<std::string>({"B init", "C init", "A exit", "B enter", "A destroyed", "B entered", "B exit",
                                               "C enter", "C entered", "B destroyed"}));
    EXPECT_FALSE(runner().isInTransition());
    // A fade that is cut short has to lift the touch suspension as well, or C would get no
    // touches.
    EXPECT_FALSE(runner().events().isSuspended());
}

TEST_F(SceneRunning, TheQueueIsDrainedOncePerFrameAndAStoppedLoopDoesNothing) {
    startScene();
    int ran = 0;
    engine::MainThreadQueue::shared().post([&] { ++ran; });
    runner().stopFrameLoop();
    frames(3);
    EXPECT_EQ(ran, 0);
    double before = runner().now();
    runner().startFrameLoop();
    frames(1, 0.25f);
    EXPECT_EQ(ran, 1);
    // 0.25f converts to a double without rounding, so the sum can be compared this tightly.
    EXPECT_DOUBLE_EQ(runner().now(), before + 0.25);
}

TEST_F(SceneRunning, TheDesignSizeIsFixedUnlessATestSetsIt) {
    EXPECT_EQ(runner().getWinSize(), engine::Size(640, 1136));
    runner().setDesignSize(engine::Size(320, 480));
    EXPECT_EQ(Scene::create()->getContentSize(), engine::Size(320, 480));
    runner().setDesignSize(engine::Size(640, 1136));
}

TEST_F(SceneRunning, AFrameDrawnOnDemandShowsTheFadeDarkeningThenLifting) {
    runner().runWithScene(Watched::create("A"));
    frames(1);
    testsupport::RecordingCanvas canvas;
    runner().drawFrame(canvas);
    EXPECT_TRUE(canvas.ofKind("rect").empty());  // no fade, no overlay
    runner().replaceSceneWithFade(Watched::create("B"), 1.0f);
    std::vector<int> alphas;
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.25f);
        runner().drawFrame(canvas);
        auto overlay = canvas.ofKind("rect");
        // -1 marks a frame without any rectangle. Half dark is 255 * 0.5 = 127.5, rounded to 128.
        alphas.push_back(overlay.empty() ? -1 : overlay.back().color.a);
    }
    // 0.25 s: half dark; 0.5 s: black, the switch; 0.75 s: half; 1.0 s: over
    EXPECT_EQ(alphas, std::vector<int>({128, 255, 128, -1}));
    // One frame before the fade and four in the loop.
    EXPECT_EQ(canvas.frames, 5);
}
