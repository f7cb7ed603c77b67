// What the host's overlay looks like on the screen, drawn from its scene files in the game's own
// kit: the demo banner along the bottom, the interstitial's paper card over a dimmed game with
// its orange 去看看, the offer wall on the shop's boards with an icon a row, the video's black
// screen with its clip and progress, and the message box with its title on the coral ribbon.
// ZURURIVA_KEEP_SHOTS=DIR keeps the pictures.

#include "render/PixelTestSupport.h"

#include "app/AppDelegate.h"
#include "desktop/DesktopGame.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/host/DesktopLoop.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/ui/Layout.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>
#include <iterator>

using rendertest::near;

namespace {

const engine::Color4B kWhite(255, 255, 255, 255);

class OverlayLooks : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ZURURIVA_DESKTOP_ADS", "demo", 1);   // the house stand-ins
        ASSERT_TRUE(store.start().ok());
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(ZURURIVA_BINARY_DIR);
        files.setSearchPaths(AppDelegate::searchPaths());
        engine::SceneFileLoader::clearCache();
        engine::SceneRunner::shared().runWithScene(engine::Scene::create());   // the frames run the overlay's clips
    }
    void TearDown() override {
        engine::SceneRunner::shared().end();
        unsetenv("ZURURIVA_DESKTOP_ADS");
    }
    // The overlay over a plain white game, its clips run on.
    void draw(const char* keep) {
        for (int i = 0; i < 40; ++i) {
            game.pass(1.0 / 60);
            engine::SceneRunner::shared().step(1.0f / 60);
        }
        engine::RefPtr<engine::Layout> white(engine::Layout::create());
        white->setContentSize(engine::Size(640, 1136));
        white->setBackgroundColorType(engine::Layout::Background::solid);
        white->setBackgroundColor(engine::Color3B(255, 255, 255));
        screen.canvas().beginFrame(engine::Size(640, 1136));
        white->visit(screen.canvas(), engine::DrawState());
        game.overlay().visit(screen.canvas(), engine::DrawState());
        screen.canvas().endFrame();
        if (const char* dir = std::getenv("ZURURIVA_KEEP_SHOTS")) screen.surface().savePng(std::string(dir) + "/" + keep + ".png");
    }
    // Pixels of the box that look like the colour.
    int like(int x0, int y0, int x1, int y1, const engine::Color4B& colour, int tolerance = 24) {
        return screen.count(x0, y0, x1, y1, [&](const engine::Color4B& c) { return near(c, colour, tolerance); });
    }
    int inked(int x0, int y0, int x1, int y1) {   // the brown of the kit's text and lines
        return screen.count(x0, y0, x1, y1, [](const engine::Color4B& c) { return c.r < 200 && c.b < 120 && c.r > c.b; });
    }

    testsupport::GameStore store;
    engine::DesktopLoop loop;
    platform::DesktopGame game{loop, false};
    rendertest::Screen screen{640, 1136};
};

const engine::Color4B kPaper(255, 250, 238, 255);        // the panels' cream paper
const engine::Color4B kOrange(255, 190, 92, 255);        // an action button
const engine::Color4B kGreen(130, 206, 120, 255);        // a yes button
const engine::Color4B kCoral(255, 140, 122, 255);        // the title ribbon

} // namespace

TEST_F(OverlayLooks, TheBannerRunsAlongTheBottomWithItsOfferAndTheGameShowsAbove) {
    game.host().nendCreateBannerBottom("k", "s");
    draw("banner");
    EXPECT_FALSE(near(screen.at(300, 8), kWhite)) << "the banner's backing: " << rendertest::describe(screen.at(300, 8));
    EXPECT_GT(like(500, 20, 630, 80, kOrange), 200) << "its 打开";
    EXPECT_GT(inked(100, 20, 440, 80), 100) << "its name and line";
    EXPECT_TRUE(near(screen.at(300, 600), kWhite)) << "above it the game shows";
}

TEST_F(OverlayLooks, TheInterstitialIsAPaperCardOverTheDimmedGameAndTheVideoIsBlack) {
    game.host().nendCreateInterstitial("k", "s");
    game.host().nendShowInterstitial();
    draw("interstitial");
    const engine::Color4B dim = screen.at(10, 1120);
    EXPECT_GT(dim.r, 40) << "the game stays visible under the dimming";
    EXPECT_LT(dim.r, 160) << "but darker";
    EXPECT_GT(like(60, 200, 580, 420, kPaper, 6), 5000) << "the card's paper";
    EXPECT_GT(like(200, 226, 440, 290, kOrange), 3000) << "its 去看看";
    EXPECT_GT(like(80, 930, 560, 975, kCoral), 2000) << "the title ribbon";

    game.host().closeInterstitial();
    engine::ExpectedError notLaunched;   // the video's trip out of the app meets an app this test never launched
    game.host().videoTriggerClick("a", "b", "c", "d", "e", "f", "g");
    game.host().update(0.1);
    game.host().update(1.0);
    draw("video");
    EXPECT_TRUE(near(screen.at(20, 1000), engine::Color4B(0, 0, 0, 255)));
    EXPECT_LT(like(0, 400, 640, 760, engine::Color4B(0, 0, 0, 255), 8), 640 * 360 / 10) << "the clip shows the terrace";
    EXPECT_GT(like(40, 252, 600, 272, kCoral, 40), 200) << "the progress under way";
}

TEST_F(OverlayLooks, TheOfferWallListsItsAppsEachWithItsOwnIconAndFree) {
    game.host().wallShow("a", "b", "c", "d");
    draw("offer_wall");
    EXPECT_GT(like(440, 800, 560, 845, kGreen), 1500) << "the first row's 免费";
    // Four icons, none of them the old plain tile: each holds its own sign (several colours).
    for (int row = 0; row < 4; ++row) {
        const int y = 1136 - 390 - 170 * row + 75;
        EXPECT_GT(like(62, y - 20, 162, y + 20, engine::Color4B(255, 255, 255, 255), 10) +
                      inked(62, y - 50, 162, y + 50), 100) << "row " << row;
    }
}

TEST_F(OverlayLooks, TheMessageBoxIsAPaperCardWithItsTitleOnTheRibbonOverTheDimmedGame) {
    game.host().showMessageBox("没能保存", "刚才的进度没能保存下来，露台还是原来的样子。");
    draw("message");
    const engine::Color4B dim = screen.at(20, 1100);
    EXPECT_LT(dim.r, 160) << "the game is dimmed";
    EXPECT_GT(like(170, 755, 470, 800, kCoral), 2000) << "the title's ribbon";
    EXPECT_GT(like(200, 415, 440, 470, kGreen), 3000) << "its OK";
    EXPECT_GT(inked(110, 560, 530, 640), 300) << "the message is written on the card";
}
