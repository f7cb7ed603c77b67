// The camera's pictures with the game's own files, drawn headless: the framed shot filed in the
// album (its size, shape and colours), the screen shot and the whole terrace at levels 1 and 4,
// and the album showing them. The screens go to shots/camera/ in the build folder.
#include "../terrace/RealTerrace.h"
#include "CameraFixture.h"
#include "support/FullDisk.h"

#include "camera/AlbumScene.h"
#include "camera/CameraScene.h"
#include "data/UserPhotoDAO.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "terrace/Popup.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

using terracetest::RealTerrace;
using engine::Node;
using engine::Vec2;

namespace {

// Draws the camera and the album on an offscreen surface of 640 by 1136 and checks the picture
// files they write along with the node tree. SetUp makes one canvas both the screen of
// ScreenCapture and the canvas of the shared SceneRunner, so shots are taken from frames drawn
// while a test advances the clock. Each test calls enter() first, because panel(), firstTarget()
// and the shots go through the camera pointer it sets. wait() then gives captures and popups time
// to finish before files or nodes are read.
class CameraPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started);
        ASSERT_TRUE(surface);
        // At scale 1 a world unit is one pixel, so node positions can be compared with pixels;
        // only y differs, counted from the bottom in the world and from the top in a picture.
        canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
        canvas.setSceneDrawnHandler([](engine::SdlCanvas& c) { engine::ScreenCapture::shared().frameDrawn(c); });
        engine::ScreenCapture::shared().setScreen(&canvas);
        engine::SceneRunner::shared().setCanvas(&canvas);
        std::filesystem::create_directories(folder);
        game.fillTerrace();
    }
    void TearDown() override {
        // The capture and the runner are shared and outlive the test, while the canvas is a member
        // of it, so both pointers are cleared before the canvas is destroyed.
        engine::ScreenCapture::shared().setScreen(nullptr);
        engine::SceneRunner::shared().setCanvas(nullptr);
    }

    CameraScene* enter() {
        // The offset lives in the shared DataManager; zeroing it makes the view open at the same
        // place whichever scene ran before.
        DataManager::getInstance()->terraceOffset = {};
        engine::SceneRunner::shared().runWithScene(CameraScene::createScene());
        game.frames(2);
        // The camera is a child of the running scene, not the scene itself. The return also stores
        // it in the member the other helpers read.
        for (Node* child : engine::SceneRunner::shared().getRunningScene()->getChildren())
            if (auto* c = dynamic_cast<CameraScene*>(child)) return camera = c;
        return nullptr;
    }
    // Counts 60 frames to the second and adds two: 0.5 seconds runs 30 + 2 = 32 frames.
    void wait(float seconds) { game.frames(static_cast<int>(seconds * 60) + 2); }
    void tap(Node* node) {
        // A null node fails the test but returns from tap() alone, so the calling test runs on.
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        engine::SceneRunner::shared().tap(node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
        game.frames(1);
    }
    Node* panel(CameraScene::CaptureKind kind) { return Popup::findBelow(camera->resultPopup(kind), nullptr, "Panel"); }
    void shoot(const std::string& name) {
        EXPECT_TRUE(surface->savePng(folder + "/" + name + ".png"));
    }
    // Distinct colours on a coarse grid of the picture; every pixel opaque.
    static size_t colours(SDL_Surface* picture, bool& opaque) {
        // In this format each pixel is one Uint32 with alpha in the top byte, which the opacity
        // check below shifts down.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        std::set<Uint32> seen;
        opaque = true;
        for (int y = 0; y < argb->h; y += 3)
            for (int x = 0; x < argb->w; x += 3) {
                // The pitch is in bytes and a row may be padded, so the row step is pitch / 4
                // pixels rather than the width.
                const Uint32 p = static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
                // Only the sampled pixels are tested, one in every 3 by 3 block.
                opaque = opaque && (p >> 24) == 0xFF;
                seen.insert(p);
            }
        SDL_FreeSurface(argb);
        return seen.size();
    }
    Node* firstTarget() {
        engine::OptionalLookup none;
        for (Node* t : camera->findAll("//taget.csb")) {
            // The point (65, 65) in a target's own space stands for the creature's place, here and
            // in the left edge test.
            const Vec2 at = t->convertToWorldSpace(Vec2(65, 65));
            if (at.x > 80 && at.x < 560 && at.y > 300 && at.y < 900) return t;   // well inside the window
        }
        return nullptr;
    }

    RealTerrace game;
    // Declared before the canvas, which takes its renderer: members are built in this order and
    // destroyed in reverse, so the canvas goes first.
    std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas{surface->renderer()};
    std::string folder = std::string(ZURURIVA_BINARY_DIR) + "/shots/camera";
    CameraScene* camera = nullptr;
};

TEST_F(CameraPictures, AFramedShotFiledInTheAlbumIsTheCropAsThePlayerSawIt) {
    game.setLevel(1);
    ASSERT_NE(enter(), nullptr);
    shoot("01-camera");
    Node* target = firstTarget();
    ASSERT_NE(target, nullptr);
    // The target's last child is the node that takes the tap.
    tap(target->getChildren().back());
    shoot("02-frame-on-a-creature");
    // A tap that does not move the frame takes the shot.
    tap(camera->cameraFrame->getChildByName("frame_1"));
    wait(0.5f);
    shoot("03-framed-shot");
    tap(panel(CameraScene::kFramedShot)->getChildByName("buttun_albumsave"));
    wait(0.3f);
    const auto rows = game.store.query("select file_path, blubby_id from userPhoto");
    ASSERT_EQ(rows.size(), 1u);
    SDL_Surface* photo = IMG_Load((game.store.dir.path() + "/" + rows[0][0]).c_str());
    ASSERT_NE(photo, nullptr);
    // The expected width is 0.9 of the popup's white frame, cut to a whole number: a frame 400
    // wide would give 360.
    const int width = static_cast<int>(0.9f * panel(CameraScene::kFramedShot)->getChildByName("frame_character_12")->getContentSize().width);
    EXPECT_EQ(photo->w, width);
    Node* one = camera->cameraFrame->getChildByName("frame_1");
    // The height follows from the shape of the frame on the terrace, so a 330 by 264 frame at
    // width 360 gives 288; one pixel is left for rounding.
    EXPECT_NEAR(photo->h, width * one->getContentSize().height / one->getContentSize().width, 1.0);
    bool opaque = false;
    EXPECT_GT(colours(photo, opaque), 16u) << "a picture of the terrace, not a flat box";
    EXPECT_TRUE(opaque);
    SDL_FreeSurface(photo);

    // the album of that creature shows it
    DataManager::getInstance()->selectedBlubbyId = std::atoi(rows[0][1].c_str());
    engine::SceneRunner::shared().runWithScene(AlbumScene::createScene());
    game.frames(3);
    shoot("04-album-with-the-photo");
}

// A creature scrolled to the window's left edge: the frame and its handles come in whole,
// around the creature.
TEST_F(CameraPictures, AFrameOnACreatureAtTheLeftEdgeIsSeenWholeAroundIt) {
    // At level 4 the terrace is 1920 wide against a window of 640, which leaves room to scroll a
    // creature to the edge.
    game.setLevel(4);
    ASSERT_NE(enter(), nullptr);
    // the first creature the view can bring to 40 points from the left edge
    Node* target = nullptr;
    Vec2 creature;
    const Vec2 start = camera->scrollView->getContentOffset();
    engine::OptionalLookup none;
    for (Node* t : camera->findAll("//taget.csb")) {
        const Vec2 at = t->convertToWorldSpace(Vec2(65, 65));
        if (at.y < 300 || at.y > 900) continue;
        // Shifts the view by the distance still missing: a creature seen at 200 needs 40 - 200 =
        // -160. Every try counts from the starting offset.
        camera->scrollView->setContentOffset(start + Vec2(40 - at.x, 0), false);
        game.frames(1);
        creature = t->convertToWorldSpace(Vec2(65, 65));
        // The scroll view may stop at its limit before the creature gets there, so its place is
        // measured again after the move.
        if (std::fabs(creature.x - 40) < 1) {
            target = t;
            break;
        }
        // Back to the start, so that the next target is measured at the offset its shift is added
        // to.
        camera->scrollView->setContentOffset(start, false);
    }
    ASSERT_NE(target, nullptr) << "no creature the view can scroll to the edge";
    tap(target->getChildren().back());
    shoot("02-frame-at-the-left-edge");
    // Starts at the window's right edge and drops to the leftmost of the three parts, since a
    // handle may reach further out than the frame.
    float left = 640;
    for (const char* part : {"frame_1", "Button_change", "Button_cancel"}) {
        Node* n = camera->cameraFrame->getChildByName(part);
        left = std::min(left, n->convertToWorldSpace(Vec2()).x);
    }
    EXPECT_NEAR(left, 0, 0.5f) << "the frame comes in just far enough";
    Node* one = camera->cameraFrame->getChildByName("frame_1");
    const Vec2 a = one->convertToWorldSpace(Vec2()), b = one->convertToWorldSpace(Vec2(one->getContentSize().width, one->getContentSize().height));
    EXPECT_TRUE(creature.x > a.x && creature.x < b.x && creature.y > a.y && creature.y < b.y) << "and still holds the creature";
}

TEST_F(CameraPictures, TheScreenShotHoldsTheTerraceWithoutTheCamerasOwnNodes) {
    ASSERT_NE(enter(), nullptr);
    Node* bar = camera->findDescendant("camera.csb");
    tap(bar->getChildByName("Button_sukusho_002"));
    wait(0.5f);
    shoot("05-screen-shot-popup");
    SDL_Surface* shot = IMG_Load(camera->savePath.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 1136);
    // where the bar and the banner backing are on the screen, the photo shows the terrace picture
    SDL_Surface* seen = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [seen](int x, int yFromTop) { return static_cast<Uint32*>(seen->pixels)[yFromTop * seen->pitch / 4 + x]; };
    // The popup is hidden and one more frame drawn, so that the surface holds the camera with its
    // bar and backing to compare with the photo.
    camera->resultPopup(CameraScene::kScreenShot)->setVisible(false);
    game.frames(1);
    SDL_Surface* screen = SDL_ConvertSurfaceFormat(surface->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    auto onScreen = [screen](int x, int yFromTop) { return static_cast<Uint32*>(screen->pixels)[yFromTop * screen->pitch / 4 + x]; };
    int differs = 0;
    // Samples x = 20, 60 and so on to 620, which is 16 points in each of the two rows.
    for (int x = 20; x < 640; x += 40) differs += at(x, 40) != onScreen(x, 40);       // the bar
    for (int x = 20; x < 640; x += 40) differs += at(x, 1136 - 30) != onScreen(x, 1136 - 30);   // the banner backing
    // One row can add at most 16 differences, so more than 16 needs both the bar and the backing
    // to be missing from the photo.
    EXPECT_GT(differs, 16) << "the bar and the banner backing are not on the photo";
    SDL_FreeSurface(screen);
    SDL_FreeSurface(seen);
    SDL_FreeSurface(shot);
}

TEST_F(CameraPictures, TheWholeAreaShotIsTheWholeOpenTerraceAndItsPreviewKeepsItsSize) {
    struct Case { int level; int width; };
    for (const Case& k : {Case{1, 960}, Case{4, 1920}}) {
        game.setLevel(k.level);
        ASSERT_NE(enter(), nullptr);
        Node* sample = panel(CameraScene::kAllAreaShot)->getChildByName("sample_img");
        engine::Size first;
        // Taking and closing the shot three times shows up a preview that changes size with each
        // shot; the first size is the measure for the other two.
        for (int shot = 0; shot < 3; ++shot) {
            tap(camera->findDescendant("camera.csb")->getChildByName("Button_sukusho_001"));
            wait(0.5f);
            if (shot == 0) first = sample->getContentSize();
            EXPECT_EQ(sample->getContentSize(), first) << "shot " << shot;
            tap(panel(CameraScene::kAllAreaShot)->getChildByName("button_close"));
            // Lets the popup finish closing before the shot button is tapped again.
            wait(0.8f);
        }
        // A fourth shot is left open, so the saved screen shows the popup and savePath names its
        // picture.
        tap(camera->findDescendant("camera.csb")->getChildByName("Button_sukusho_001"));
        wait(0.5f);
        shoot("06-whole-terrace-level-" + std::to_string(k.level));
        SDL_Surface* picture = IMG_Load(camera->savePath.c_str());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, k.width) << "level " << k.level;
        EXPECT_EQ(picture->h, 1136);
        bool opaque = false;
        EXPECT_GT(colours(picture, opaque), 16u);
        // The folder survives between runs, and copy_file would throw on a file already there
        // without the overwrite option.
        std::filesystem::copy_file(camera->savePath, folder + "/07-whole-terrace-picture-level-" + std::to_string(k.level) + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
        SDL_FreeSurface(picture);
    }
}

// A whole-area shot whose picture cannot be written (the disk is full) puts the camera back as it
// was: no preview, the back and shot buttons and every popup's save usable, the indicator gone.
TEST_F(CameraPictures, AWholeAreaShotThatCannotBeWrittenLeavesTheCameraUsable) {
    game.setLevel(1);
    ASSERT_NE(enter(), nullptr);
    Node* bar = camera->findDescendant("camera.csb");
    {
        // The block keeps the disk full for the tap and for the wait in which the picture is
        // written, and ends before the state is checked.
        testsupport::FullDisk full;
        engine::ExpectedError refused;   // the picture's write fails, and says so
        tap(bar->getChildByName("Button_sukusho_001"));
        wait(0.5f);
    }
    EXPECT_FALSE(camera->resultPopup(CameraScene::kAllAreaShot)->isVisible());
    for (const char* name : {"Button_back", "Button_sukusho_001", "Button_sukusho_002"})
        EXPECT_TRUE(cameratest::CameraFixture::usable(bar->getChildByName(name))) << name;
    for (auto kind : {CameraScene::kScreenShot, CameraScene::kAllAreaShot, CameraScene::kFramedShot})
        EXPECT_TRUE(cameratest::CameraFixture::usable(panel(kind)->getChildByName("button_save"))) << kind;
    EXPECT_FALSE(game.host->indicatorVisible());
}

} // namespace
