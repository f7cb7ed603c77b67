// The host's overlay: drawn over the scene and the fade, also while the frame loop is stopped,
// untouched by scene replacement and by removing every listener; the touch filter takes fingers
// before any listener sees them.

#include "support/EngineTest.h"
#include "support/RecordingCanvas.h"

#include "engine/events/TouchListener.h"
#include "engine/ui/Layout.h"

using testsupport::RecordingCanvas;

namespace {

// Steps the runner by hand and tells rectangles apart by their colour on a recording canvas, or
// follows taps through lists that the filter and the listener fill. Canvas, overlay and touch
// filter are state of the runner, so a test that sets one puts it back to null before it ends. The
// canvas and the vectors captured by the filter are locals of the test body, which makes that last
// step necessary.
class Overlay : public testsupport::EngineTest {
protected:
    engine::Layout* box(const engine::Color3B& colour) {
        engine::Layout* l = engine::Layout::create();
        l->setContentSize(engine::Size(100, 100));
        l->setBackgroundColorType(engine::Layout::Background::solid);
        l->setBackgroundColor(colour);
        return l;
    }
    std::vector<engine::Color4B> drawnColours(RecordingCanvas& canvas) {
        std::vector<engine::Color4B> out;
        for (const auto& e : canvas.ofKind("rect")) out.push_back(e.color);
        return out;
    }
};

} // namespace

TEST_F(Overlay, IsDrawnLastAndStillDrawnWhileTheFrameLoopIsStopped) {
    RecordingCanvas canvas;
    runner().setCanvas(&canvas);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(box(engine::Color3B(10, 10, 10)));
    runner().runWithScene(scene);
    runner().setOverlay(box(engine::Color3B(200, 0, 0)));
    runner().step(1.0f / 60);
    auto colours = drawnColours(canvas);
    // One rectangle comes from the scene's box and one from the overlay; the later entry was drawn
    // on top, so the overlay's red of 200 has to be at the back.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours.back().r, 200);

    runner().stopFrameLoop();
    canvas.entries.clear();
    // Clearing the entries does not reset the frame counter, so the checks below count from this
    // value.
    const int frames = canvas.frames;
    runner().step(1.0f / 60);
    EXPECT_EQ(canvas.frames, frames + 1) << "the overlay keeps being drawn over the stopped game";
    runner().getOverlay()->setVisible(false);
    runner().step(1.0f / 60);
    EXPECT_EQ(canvas.frames, frames + 1) << "nothing is drawn while stopped without a visible overlay";
    runner().startFrameLoop();
    runner().setOverlay(nullptr);
    runner().setCanvas(nullptr);
}

TEST_F(Overlay, SurvivesSceneReplacementAndRemovingEveryListener) {
    engine::Layout* overlay = box(engine::Color3B(200, 0, 0));
    runner().setOverlay(overlay);
    runner().runWithScene(engine::Scene::create());
    runner().step(1.0f / 60);
    runner().replaceSceneWithFade(engine::Scene::create(), 0.5f);
    runner().events().removeAllListeners();
    // 40 steps of 1/60 s make about 0.67 s, which carries the run past the end of the 0.5 s fade.
    for (int i = 0; i < 40; ++i) runner().step(1.0f / 60);
    EXPECT_EQ(runner().getOverlay(), overlay);
    runner().setOverlay(nullptr);
}

TEST_F(Overlay, FingersTheFilterTakesNeverReachTheListeners) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* target = engine::Node::create();
    target->setContentSize(engine::Size(640, 1136));
    scene->addChild(target);
    runner().runWithScene(scene);
    runner().step(1.0f / 60);
    std::vector<std::string> scene_;
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { scene_.push_back("began"); return true; };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { scene_.push_back("ended"); };
    runner().events().addListenerWithFixedPriority(listener, -1);

    std::vector<std::string> host;
    runner().setTouchFilter([&](engine::SceneRunner::TouchPhase phase, int, const engine::Vec2& where) {
        host.push_back(phase == engine::SceneRunner::TouchPhase::began ? "began" : "ended");
        // True takes the finger for the host: y 50 is taken, y 600 goes on to the listeners.
        return where.y < 100;   // the bottom strip belongs to the host
    });
    runner().tap(engine::Vec2(320, 50));
    runner().tap(engine::Vec2(320, 600));
    // The taken finger is followed to its end, while the one let through is offered to the filter
    // only as it begins.
    EXPECT_EQ(host, (std::vector<std::string>{"began", "ended", "began"}));
    EXPECT_EQ(scene_, (std::vector<std::string>{"began", "ended"}));
    runner().setTouchFilter(nullptr);
}
