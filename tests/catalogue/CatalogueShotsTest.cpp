// Photographs of the catalogue, the settings and the credits as a player sees them, drawn headless
// with the game's own files into shots/catalogue/ in the build folder.
#include "CatalogueFixture.h"

#include "catalogue/BlubbyListScene.h"
#include "catalogue/CreditScene.h"
#include "catalogue/SettingScene.h"
#include "data/UserSettingDAO.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "terrace/Popup.h"
#include "support/Pictures.h"

#include <SDL.h>
#include <filesystem>
#include <set>

using namespace cataloguetest;

namespace {

// Draws real frames without a window: the shared SceneRunner is given a canvas that paints into an
// offscreen surface, and shoot() saves whatever the last frame left there. A test therefore enters
// or taps first, waits for the animation, and only then shoots.
class CatalogueShots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(c.game.started);
        ASSERT_TRUE(surface);
        // A 640 x 1136 viewport at scale 1 makes one point one pixel, which the card test needs
        // when it turns node positions into pixel positions.
        canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
        engine::SceneRunner::shared().setCanvas(&canvas);
        std::filesystem::create_directories(folder);
    }
    // The shared runner outlives this test, while the canvas is destroyed with it, so the runner
    // must let go of the canvas here.
    void TearDown() override { engine::SceneRunner::shared().setCanvas(nullptr); }

    // Saves the last frame; returns how many distinct colours a coarse grid of it holds.
    size_t shoot(const std::string& name) {
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(surface->savePng(path)) << path;
        // An empty or single-coloured frame gives a count of 1, so the callers' "more than 8"
        // proves that something was drawn without comparing against a stored picture.
        const std::vector<Uint32> grid = testsupport::coarseGrid(surface->surface());
        return std::set<Uint32>(grid.begin(), grid.end()).size();
    }

    CatalogueFixture c;
    // Declared before the canvas, because members are built in this order and the canvas takes its
    // renderer from the surface.
    std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas{surface->renderer()};
    std::string folder = std::string(ZURURIVA_BINARY_DIR) + "/shots/catalogue";
};

// A wide photo of a round green ball on sand, as the camera's frame takes them.
const engine::Color4B kBall(40, 200, 60, 255);
void writeBallPhoto(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 360, 240, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_LockSurface(s);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 360; ++x) {
            const int dx = x - 180, dy = y - 120;
            // A radius just under 90 around (180, 120) makes the ball 179 pixels across both ways,
            // from -89 to 89, so any difference on the card comes from the scaling.
            const bool ball = dx * dx + dy * dy < 90 * 90;
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) =
                ball ? SDL_MapRGBA(s->format, kBall.r, kBall.g, kBall.b, 255) : SDL_MapRGBA(s->format, 240, 180, 120, 255);
        }
    SDL_UnlockSurface(s);
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

} // namespace

TEST_F(CatalogueShots, TheSettingsWithMusicOffAndTheCredits) {
    // Stored before the scene is created, so the screen is built with the music already off.
    UserSettingDAO::getInstance()->setBGMMode(0);
    c.enter(SettingScene::createScene());
    EXPECT_GT(shoot("settings"), 8u);
    c.enter(CreditScene::createScene());
    EXPECT_GT(shoot("credits"), 8u);
}

TEST_F(CatalogueShots, TheBookItsCardsAndTheTreasures) {
    // 1003 is met but its card was never opened. Tags left out of the list, such as 1004, stay
    // unmet.
    for (int tag : {1001, 1002, 1003, 1005, 1008}) c.meet(tag, 4, tag == 1001 ? 95 : 10, tag != 1003);
    c.own(4001);
    c.own(4002);
    c.own(4005);
    c.bestPhoto(1001, "1767225600.png");
    // Must follow bestPhoto(), which files the row and writes a plain picture under this name. The
    // ball then replaces the file while the row still points at it.
    writeBallPhoto(c.game.store.dir.file("1767225600.png"));
    c.enter(BlubbyListScene::createScene());
    auto* book = dynamic_cast<BlubbyListScene*>(c.screen());
    ASSERT_NE(book, nullptr);
    EXPECT_GT(shoot("catalogue"), 8u);

    c.tap(book->findBlubbyPanel(1001));                     // met, with its best photo and its treasure
    c.wait(0.6f);
    EXPECT_GT(shoot("card_met_photo"), 8u);
    // the wide photo fills the square frame cut, not squeezed: its ball is as wide as high
    engine::Node* frame = book->findDescendant("frame_dummy");
    ASSERT_NE(frame, nullptr);
    const engine::Vec2 centre = frame->convertToWorldSpace(engine::Vec2(150, 150));
    // World y grows upwards and picture rows grow downwards: a point at y = 700 is in row 436.
    const int cx = static_cast<int>(centre.x), cy = 1136 - static_cast<int>(centre.y);
    auto isBall = [&](int x, int y) {
        const SDL_Color p = testsupport::pixel(surface->surface(), x, y);
        // The three channel differences are summed. The sand is 200 + 20 + 60 = 280 away from the
        // ball's green, so it is far outside the limit of 40.
        return std::abs(p.r - kBall.r) + std::abs(p.g - kBall.g) + std::abs(p.b - kBall.b) < 40;
    };
    int across = 0, down = 0;
    for (int d = -300; d <= 300; ++d) {
        across += isBall(cx + d, cy) ? 1 : 0;
        down += isBall(cx, cy + d) ? 1 : 0;
    }
    // Without this check a card showing no ball would pass the next line with 0 against 0.
    EXPECT_GT(across, 100);
    // Squeezing 360 x 240 into a square would leave the ball only two thirds as wide as it is
    // high, far more than the 3 pixels allowed for soft edges.
    EXPECT_NEAR(across, down, 3) << "the ball on the card is " << across << " wide and " << down << " high";
    c.tap(Popup::findBelow(book->getChildByTag(BlubbyListScene::kBlubbyCardTag), "Panel", "button_twitter"));
    c.wait(0.6f);
    EXPECT_GT(shoot("card_shared"), 8u);                   // the share dialog over the card
    // Without overwrite_existing the copy would fail on the second run, when the folder still
    // holds the earlier picture.
    std::filesystem::copy_file(c.game.store.dir.file("screenshotForShare.png"), folder + "/share_picture.png",
                               std::filesystem::copy_options::overwrite_existing);
    c.tap(book->findDescendant("alert_button_cancel"));
    c.wait(0.6f);
    // Pages from 1001 to 1002, which is met but has no photo, so the card falls back to the
    // creature's picture.
    book->onTouchNextButton(nullptr, engine::TouchEventType::ended);
    c.wait(0.8f);
    EXPECT_GT(shoot("card_met"), 8u);
    c.tap(Popup::findBelow(book->getChildByTag(BlubbyListScene::kBlubbyCardTag), "Panel", "button_close"));
    c.wait(0.6f);
    book->tapBlubby(book->findBlubbyPanel(1004), engine::TouchEventType::ended);   // never met
    c.wait(0.6f);
    EXPECT_GT(shoot("card_unmet"), 8u);
    c.tap(Popup::findBelow(book->getChildByTag(BlubbyListScene::kBlubbyCardTag), "Panel", "button_close"));
    c.wait(0.6f);

    c.tap(c.onScreen("picture_top/tab_branch"));
    EXPECT_GT(shoot("treasures"), 8u);
    c.tap(book->findDescendant("treasureList")->findDescendant("panel"));
    c.wait(0.6f);
    EXPECT_GT(shoot("card_treasure"), 8u);
}
