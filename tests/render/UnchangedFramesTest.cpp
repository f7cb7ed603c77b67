// The window draws a frame only when its picture changes, and then only the areas that changed,
// over the frame it kept. What it shows must be exactly what drawing every frame whole shows.
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/core/Sprite.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/FileUtils.h"
#include "engine/ui/Text.h"

using engine::Color4B;
using engine::Rect;
using engine::SceneRunner;
using engine::Sprite;
using engine::Vec2;

namespace {

// Two drawings of one scene are compared here: a canvas that keeps its frame and is redrawn only
// on change, and a fresh screen on which everything is drawn. SetUp hooks the kept canvas to the
// shared SceneRunner and draws the opening frame, so each test starts from a picture already on
// show. The tests then change nodes, step the runner and check both whether it drew and what the
// pixels are. Because the runner is shared, TearDown puts its settings back.
class UnchangedFrames : public rendertest::PixelTest {
protected:
    void SetUp() override {
        SceneRunner& runner = SceneRunner::shared();
        runner.setDesignSize(engine::Size(200, 200));
        kept.canvas().setKeepsFrame(true);
        runner.setCanvas(&kept.canvas());
        runner.setSkipsUnchangedFrames(true);
        scene = engine::Scene::create();
        red = Sprite::create(solid("red.png", 20, 20, rendertest::kRed));
        red->setPosition(50, 50);
        blue = Sprite::create(solid("blue.png", 30, 10, rendertest::kBlue));
        blue->setPosition(150, 150);
        scene->addChild(red);
        scene->addChild(blue);
        runner.runWithScene(scene);
        runner.step(1.0f / 60);
    }
    // The runner outlives this fixture while the canvas is a member of it, so the pointer is
    // cleared before the canvas is destroyed.
    void TearDown() override {
        SceneRunner& runner = SceneRunner::shared();
        runner.setSkipsUnchangedFrames(false);
        runner.setCanvas(nullptr);
        runner.setDesignSize(engine::kDesignSize);
    }

    // One frame; true when it drew.
    bool step() {
        // Comparing the runner's counter around a single step tells a skipped frame from a drawn
        // one, even when both leave the same pixels.
        const uint64_t before = SceneRunner::shared().getDrawnFrameCount();
        SceneRunner::shared().step(1.0f / 60);
        return SceneRunner::shared().getDrawnFrameCount() > before;
    }

    // The kept window's pixels against the same scene drawn whole on a screen of its own.
    void expectSameAsWhole(const std::string& what) {
        // This screen starts with no earlier frame to build on, so its pixels come from a full
        // drawing alone.
        rendertest::Screen whole(200, 200);
        SceneRunner::shared().drawFrame(whole.canvas());
        // A tolerance of 0 makes the comparison exact in all four channels; counting the differing
        // pixels shows how far a failure spreads.
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (!rendertest::near(kept.at(x, y), whole.at(x, y), 0)) ++differing;
        EXPECT_EQ(differing, 0) << what;
    }

    rendertest::Screen kept{200, 200};
    engine::Scene* scene = nullptr;
    Sprite* red = nullptr;
    Sprite* blue = nullptr;
};

} // namespace

TEST_F(UnchangedFrames, OnlyAChangedPictureIsDrawnAndItMatchesTheWholeDrawing) {
    EXPECT_FALSE(step()) << "nothing moved";
    expectSameAsWhole("the first frame");

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up, since nothing is undone between them: the sprite faded in the third
    // entry is still at the place the first one gave it.
    const Change changes[] = {
        {"a sprite moved", [this] { red->setPosition(70, 40); }},
        {"a sprite turned", [this] { blue->setRotation(30); }},
        {"a sprite faded", [this] { red->setOpacity(100); }},
        {"a sprite hidden", [this] { blue->setVisible(false); }},
        {"a sprite added", [this] {
             // SetUp has already written this picture into the test's folder, so only the node is
             // new.
             Sprite* s = Sprite::create(dir.file("blue.png"));
             s->setPosition(20, 180);
             scene->addChild(s);
         }},
        {"a text shown", [this] {
             auto* label = engine::Text::create("7", "", 20);
             label->setPosition(Vec2(120, 60));
             scene->addChild(label);
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(step()) << c.what;
        expectSameAsWhole(c.what);
        // The second step must be idle, although the comparison has just drawn the scene through
        // the same runner onto another canvas.
        EXPECT_FALSE(step()) << c.what << ", then nothing more";
    }
}

TEST_F(UnchangedFrames, AScreenCaptureAlwaysGetsItsFrame) {
    bool done = false;
    engine::FileUtils::shared().setWritablePath(dir.path());
    engine::ScreenCapture::shared().setScreen(&kept.canvas());
    // The handler passes the drawn canvas on to the capture, so a skipped frame would leave the
    // request waiting.
    kept.canvas().setSceneDrawnHandler([](engine::SdlCanvas& c) { engine::ScreenCapture::shared().frameDrawn(c); });
    engine::ScreenCapture::shared().capture("unchanged.png", [&done](bool saved, const std::string&) { done = saved; });
    EXPECT_TRUE(step()) << "unchanged, but a capture waits";
    SceneRunner::shared().step(1.0f / 60);   // its completion runs on the main-thread queue
    EXPECT_TRUE(done);
    // The shared capture object would otherwise go on pointing at this fixture's canvas.
    engine::ScreenCapture::shared().setScreen(nullptr);
}

TEST_F(UnchangedFrames, TheDamageCoversTheOldAndNewPlaceOfWhatChangedAndNothingElse) {
    // The signature stands in for a canvas here: drawing the scene into it gives something two
    // frames can be compared by.
    auto signature = [this] {
        engine::FrameSignature s;
        SceneRunner::shared().drawFrame(s);
        return s;
    };
    const engine::FrameSignature before = signature();
    red->setPosition(60, 50);
    const engine::FrameSignature after = signature();
    Rect area;
    ASSERT_TRUE(engine::FrameSignature::damage(before, after, area));
    // Only x changes, so the area is 30 wide and stays 20 high, while the blue sprite around (150,
    // 150) lies well outside it.
    EXPECT_FLOAT_EQ(area.minX(), 40);   // the red square was 40..60, is 50..70
    EXPECT_FLOAT_EQ(area.maxX(), 70);
    EXPECT_FLOAT_EQ(area.minY(), 40);
    EXPECT_FLOAT_EQ(area.maxY(), 60);
    EXPECT_FALSE(area.containsPoint(blue->getPosition())) << "the blue sprite did not change";

    scene->addChild(Sprite::create(dir.file("red.png")));
    EXPECT_FALSE(engine::FrameSignature::damage(after, signature(), area)) << "another number of calls: all of it";
}
