// Pictures drawn off-screen and saved: a render target's PNG comes back with its size and its
// alpha, in the writable folder, with the completion on the main thread; a screen capture
// writes the next frame, or fails cleanly when nothing is drawn.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "PixelTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/core/Sprite.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/FileUtils.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

using engine::Color4B;
using engine::MainThreadQueue;
using engine::Node;
using engine::RefPtr;
using engine::RenderTarget;
using engine::ScreenCapture;
using engine::Sprite;
using engine::Vec2;

namespace {

// The tests name this kRed without a qualifier. The shared header has its own kRed in rendertest,
// which is why that namespace is spelled out below: importing it whole would make the name
// ambiguous.
const Color4B kRed(255, 0, 0, 255);

// The completions passed to saveToFile and capture write into calls, saved and written through
// this, so a test drains the main thread's queue before it reads them.
class SavedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // Pictures saved by plain name land in the test's own temporary folder, so dir.file(name)
        // finds them again.
        engine::FileUtils::shared().setWritablePath(dir.path());
        // The queue is shared by the whole process; a completion left by an earlier test would
        // otherwise run in this test's drain.
        MainThreadQueue::shared().clear();
    }
    // The canvases handed to setScreen are locals of the test bodies and are gone by now, while
    // the shared capture lives on, so it must be detached here.
    void TearDown() override { ScreenCapture::shared().setScreen(nullptr); }

    // A 30 x 20 red card with its lower left corner at (100, 200).
    Sprite* card() {
        Sprite* s = Sprite::create(rendertest::writeSolid(dir.file("card.png"), 30, 20, kRed));
        // With the anchor at the corner the position is the lower left corner, so the card covers
        // x 100 to 129 and y 200 to 219. The points read in the tests below depend on this.
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(100, 200);
        return s;
    }

    testsupport::TempDir dir;
    std::string written;
    // Counted rather than flagged, so that a completion run twice shows up as well as one never
    // run.
    int calls = 0;
    bool saved = false;
};

} // namespace

TEST_F(SavedPictures, RenderTargetSavesAPngWithAlphaAndReportsOnTheMainThread) {
    RefPtr<Sprite> c = card();
    RefPtr<RenderTarget> target = RenderTarget::create(40, 30);
    ASSERT_NE(target.get(), nullptr);
    target->setOrigin(Vec2(95, 195));  // the card lands 5 pixels in from the lower left corner
    target->draw(c);
    EXPECT_TRUE(target->saveToFile("screenshotForShare.png", [this](bool ok, const std::string& path) {
        ++calls;
        saved = ok;
        written = path;
    }));
    EXPECT_EQ(calls, 0) << "the completion waits for the main thread's queue";
    MainThreadQueue::shared().drain();
    // Stops the test here if no completion came, since everything below reads the path it
    // delivered.
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(saved);
    // The completion is given the full path, although the caller passed only a name.
    EXPECT_EQ(written, engine::FileUtils::shared().getWritablePath() + "screenshotForShare.png");

    rendertest::Picture picture = rendertest::readPicture(written);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Surface* rgba = picture.get();
    EXPECT_EQ(rgba->w, 40);
    EXPECT_EQ(rgba->h, 30);
    // Seen from the origin (95, 195) the card covers x 5 to 34 and y 5 to 24 of the 40 x 30
    // picture. So (6, 6) and (34, 24) fall on it, the latter on its last pixel, while (2, 2), (36,
    // 26) and (38, 28) fall outside.
    EXPECT_EQ(rendertest::pixelAt(rgba, 2, 2).a, 0) << "uncovered corners stay transparent";
    EXPECT_EQ(rendertest::pixelAt(rgba, 38, 28).a, 0);
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(rgba, 6, 6), kRed)) << "the card's lower left corner";
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(rgba, 34, 24), kRed)) << "its upper right corner";
    EXPECT_EQ(rendertest::pixelAt(rgba, 36, 26).a, 0) << "beyond the card";
}

TEST_F(SavedPictures, HalfTransparentPartsKeepTheirColourInTheSavedPicture) {
    // A share card's soft edges: half-transparent red over nothing must stay red, not darken.
    Sprite* faint = Sprite::create(rendertest::writeSolid(dir.file("faint.png"), 10, 10, Color4B(255, 0, 0, 128)));
    faint->setAnchorPoint(Vec2(0, 0));
    RefPtr<Node> tree = Node::create();
    tree->addChild(faint);
    Sprite* glass = Sprite::create(rendertest::writeSolid(dir.file("glass.png"), 10, 10, Color4B(0, 0, 255, 128)));
    glass->setAnchorPoint(Vec2(0, 0));
    glass->setPosition(5, 0);  // overlaps the red one on x 5..10
    // Added after the red one so that it is drawn over it; the mixed colour expected below holds
    // only for this order.
    tree->addChild(glass);
    RefPtr<RenderTarget> target = RenderTarget::create(20, 10);
    target->draw(tree);
    std::string path = dir.file("soft.png");
    ASSERT_TRUE(target->savePixelsTo(path));
    rendertest::Picture picture = rendertest::readPicture(path);
    ASSERT_NE(picture, nullptr);
    SDL_Surface* png = picture.get();
    struct Case { int x; Color4B want; const char* what; };
    // Red covers x 0 to 9 and blue x 5 to 14, so each x lies in a different zone. In the overlap
    // blue adds 128 and red keeps 128 * 127 / 255, about 64, giving alpha 192. Divided by that
    // alpha, blue is 128 / 192 of 255 = 170 and red 64 / 192 of 255 = 85.
    const Case cases[] = {
        {2, Color4B(255, 0, 0, 128), "red alone"},
        {7, Color4B(85, 0, 170, 192), "blue over red: both colours, more opaque"},
        {12, Color4B(0, 0, 255, 128), "blue alone"},
        {17, Color4B(0, 0, 0, 0), "nothing"},
    };
    for (const Case& c : cases) {
        // The tolerance of 4 leaves room for rounding to 8 bits in the blend.
        Color4B got = rendertest::pixelAt(png, c.x, 5);
        EXPECT_TRUE(rendertest::near(got, c.want, 4)) << c.what << ": " << rendertest::describe(got);
    }
}

TEST_F(SavedPictures, RenderTargetScalesAndDrawsTreesOutsideTheScene) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(50, 50);
    parent->addChild(card());  // world lower left (150, 250)
    RefPtr<RenderTarget> target = RenderTarget::create(60, 40);
    target->setScale(2.0f);
    target->setOrigin(Vec2(150, 250));
    // Only the child is drawn, yet its parent's position must still apply. If it were ignored, the
    // card would start 50 units left of the origin, 100 pixels at this scale, and miss the picture
    // altogether.
    target->draw(parent->getChildren()[0]);
    std::string path = dir.file("scaled.png");
    ASSERT_TRUE(target->savePixelsTo(path));
    rendertest::Picture picture = rendertest::readPicture(path);
    ASSERT_NE(picture, nullptr);
    SDL_Surface* png = picture.get();
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(png, 1, 1), kRed)) << "the parent's place counts";
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(png, 58, 38), kRed)) << "30 x 20 at scale 2 fills 60 x 40";
}

TEST_F(SavedPictures, PicturesAreWrittenOnlyAsPlainNamesInTheWritableFolder) {
    RefPtr<RenderTarget> target = RenderTarget::create(4, 4);
    const char* refused[] = {"../escape.png", "sub/photo.png", "/tmp/elsewhere.png", ".hidden.png", ""};
    for (const char* name : refused) {
        // Reset for each name, so the count of 1 below belongs to this refusal alone; the
        // ExpectedError is made anew in each round for the same reason.
        calls = 0;
        engine::ExpectedError refusal;
        EXPECT_FALSE(target->saveToFile(name, [this](bool ok, const std::string&) {
            ++calls;
            saved = ok;
        })) << name;
        MainThreadQueue::shared().drain();
        EXPECT_EQ(calls, 1) << "the caller still hears back: " << name;
        EXPECT_FALSE(saved) << name;
        EXPECT_EQ(refusal.count(), 1) << "and says why: " << name;
    }
    // This is where "../escape.png" would have landed, one level above the writable folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape.png"));
    // The name is appended directly, so the writable path has to end with a separator.
    std::string full = engine::FileUtils::shared().getWritablePath() + "1767225600.png";
    EXPECT_TRUE(target->saveToFile(full, nullptr)) << "a full path straight inside the writable folder is fine";
}

// A full disk once left a cut-off picture that was reported as saved: the PNG encoder did not
// look at what its writes returned. Now nothing is kept and the caller hears of the failure.
TEST_F(SavedPictures, APictureTheDiskRefusesIsReportedAsNotSavedAndLeavesNoFile) {
    RefPtr<Sprite> c = card();
    RefPtr<RenderTarget> target = RenderTarget::create(200, 200);
    target->draw(c);
    {
        // The disk counts as full only inside this block; the last save of the test needs the room
        // back.
        testsupport::FullDisk full;
        engine::ExpectedError refused;
        EXPECT_FALSE(target->saveToFile("photo.png", [this](bool ok, const std::string&) {
            ++calls;
            saved = ok;
        }));
        EXPECT_EQ(refused.count(), 1) << "the write says why";
    }
    MainThreadQueue::shared().drain();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(saved);
    // Neither the final name nor the .partial one may be left behind by the failed write.
    EXPECT_FALSE(std::filesystem::exists(dir.file("photo.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("photo.png.partial")));
    EXPECT_TRUE(target->saveToFile("photo.png", nullptr)) << "with room again the same picture is written";
}

TEST_F(SavedPictures, CompletionOfACleanedUpOwnerIsDropped) {
    RefPtr<Node> owner = Node::create();
    RefPtr<RenderTarget> target = RenderTarget::create(4, 4);
    // The owner passed last ties the completion to that node. Its cleanup has to come before the
    // drain, and it drops only the callback, not the file.
    target->saveToFile("photo.png", [this](bool, const std::string&) { ++calls; }, owner);
    owner->cleanup();  // the screen went away before the queue ran
    MainThreadQueue::shared().drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("photo.png"))) << "the picture itself is written";
}

TEST_F(SavedPictures, ScreenCaptureWithoutAScreenFailsCleanly) {
    ScreenCapture::shared().setScreen(nullptr);
    // Set up before the request so that the error is counted whether it is logged at once or
    // during the drain.
    engine::ExpectedError noScreen;
    ScreenCapture::shared().capture("screenshot.png", [this](bool ok, const std::string& path) {
        ++calls;
        saved = ok;
        written = path;
    });
    MainThreadQueue::shared().drain();
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(noScreen.count(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("screenshot.png")));
}

TEST_F(SavedPictures, ScreenCaptureWritesTheNextFrameAsDrawn) {
    rendertest::Screen screen(320, 568);
    // The capture does not draw anything itself: it takes its picture when this handler passes it
    // the finished frame, so without the handler the request would stay open.
    screen.canvas().setFrameEndHandler([](engine::SdlCanvas& c) { ScreenCapture::shared().frameDrawn(c); });
    ScreenCapture::shared().setScreen(&screen.canvas());
    RefPtr<Node> root = Node::create();
    Sprite* c = card();
    root->addChild(c);

    ScreenCapture::shared().capture("screenshot.png", [this](bool ok, const std::string& path) {
        ++calls;
        saved = ok;
        written = path;
    });
    c->setVisible(false);  // hidden for the photo, as the camera hides its buttons
    // Two frames follow one request. A capture of the second would show red at (110, 210), inside
    // the card, and a capture of both would raise calls to 2.
    screen.draw(root);
    c->setVisible(true);
    screen.draw(root);
    MainThreadQueue::shared().drain();
    ASSERT_EQ(calls, 1) << "one capture, one completion";
    ASSERT_TRUE(saved);
    rendertest::Picture picture = rendertest::readPicture(written);
    ASSERT_NE(picture, nullptr);
    SDL_Surface* png = picture.get();
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 568);
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(png, 110, 210), Color4B(0, 0, 0, 255))) << "the frame after the request, card hidden";
}

TEST_F(SavedPictures, ScreenCaptureHasOnePixelPerDesignUnitWhateverTheWindowScale) {
    // A window drawn at twice the design size (a HiDPI screen): the photo keeps design units,
    // so a crop laid out in design units cuts the same part.
    auto surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas(surface->renderer());
    // The 320 x 568 design at scale 2 fills the 640 x 1136 surface. Screen always uses scale 1, so
    // this test sets up its canvas and drives the frame by hand.
    canvas.setFixedViewport(engine::Viewport::exact(engine::Size(320, 568), 2.0f));
    canvas.setFrameEndHandler([](engine::SdlCanvas& c) { ScreenCapture::shared().frameDrawn(c); });
    ScreenCapture::shared().setScreen(&canvas);
    RefPtr<Node> root = Node::create();
    root->addChild(card());
    ScreenCapture::shared().capture("screenshot.png", [this](bool ok, const std::string& path) {
        saved = ok;
        written = path;
    });
    canvas.beginFrame(engine::Size(320, 568));
    root->visit(canvas, engine::DrawState());
    canvas.endFrame();
    MainThreadQueue::shared().drain();
    ASSERT_TRUE(saved);
    rendertest::Picture picture = rendertest::readPicture(written);
    ASSERT_NE(picture, nullptr);
    SDL_Surface* png = picture.get();
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 568);
    // In design units (115, 210) is the middle of the card and (95, 210) lies 5 units to its left.
    // On the surface itself the card starts at x 200, so a photo in window pixels would have no
    // red at 115.
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(png, 115, 210), kRed, 8)) << "the card where the layout put it";
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(png, 95, 210), Color4B(0, 0, 0, 255), 8)) << "and not beside it";
}

// The story: the camera's photos showed the host's "摄影中" indicator and the ad banner, which
// the desktop host draws over the game, as a phone would never have them.
TEST_F(SavedPictures, ScreenCaptureHoldsTheSceneButNeverTheHostsOverlay) {
    auto& runner = engine::SceneRunner::shared();
    auto surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas(surface->renderer());
    canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
    // Hooked to the scene being drawn rather than to the end of the frame, so the picture is taken
    // before the overlay goes on top.
    canvas.setSceneDrawnHandler([](engine::SdlCanvas& c) { ScreenCapture::shared().frameDrawn(c); });
    ScreenCapture::shared().setScreen(&canvas);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(card());
    runner.runWithScene(scene);
    runner.step(0);
    RefPtr<Node> overlay = Node::create();
    Sprite* cover = Sprite::create(rendertest::writeSolid(dir.file("cover.png"), 30, 20, Color4B(0, 0, 255, 255)));
    cover->setAnchorPoint(Vec2(0, 0));
    // Same size and place as the card, so a single point tells which of the two is on top.
    cover->setPosition(100, 200);
    overlay->addChild(cover);
    runner.setOverlay(overlay.get());

    ScreenCapture::shared().capture("screenshot.png", [this](bool ok, const std::string& path) {
        saved = ok;
        written = path;
    });
    runner.drawFrame(canvas);
    MainThreadQueue::shared().drain();
    // The runner is shared and the overlay is a local, so both are undone before the first ASSERT:
    // a failing one leaves the test at once and would skip this.
    runner.setOverlay(nullptr);
    runner.end();
    ASSERT_TRUE(saved);
    rendertest::Picture picture = rendertest::readPicture(written);
    ASSERT_NE(picture, nullptr);
    SDL_Surface* png = picture.get();
    // Reads the canvas after the whole frame, overlay included, to show that the overlay really
    // was drawn. The surface belongs to the caller and is freed at the end.
    SDL_Surface* seen = canvas.readPixels();
    ASSERT_NE(seen, nullptr);
    const int x = 115, y = 210;
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(seen, x, y), Color4B(0, 0, 255, 255), 8)) << "the player sees the overlay";
    EXPECT_TRUE(rendertest::near(rendertest::pixelAt(png, x, y), kRed, 8)) << "the photo holds the scene under it";
    SDL_FreeSurface(seen);
}
