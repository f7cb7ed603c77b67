// What the host's overlay looks like on the screen: the banner along the bottom in the game's
// sea blue, the interstitial's card over a dimmed game, the video's black screen with its
// coral swimmer and progress.

#include "render/PixelTestSupport.h"

#include "desktop/DesktopGame.h"
#include "engine/base/Log.h"
#include "engine/core/SceneRunner.h"
#include "engine/host/DesktopLoop.h"
#include "engine/ui/Layout.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

using rendertest::near;

namespace {

const engine::Color4B kSea(46, 120, 160, 255);

class OverlayLooks : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ZURURIVA_DESKTOP_ADS", "demo", 1);   // the house stand-ins
        ASSERT_TRUE(store.start().ok());
    }
    void TearDown() override {
        engine::SceneRunner::shared().end();
        unsetenv("ZURURIVA_DESKTOP_ADS");
    }
    // The overlay over a plain white game.
    void draw() {
        game.pass(0.5);
        engine::RefPtr<engine::Layout> white(engine::Layout::create());
        white->setContentSize(engine::Size(640, 1136));
        white->setBackgroundColorType(engine::Layout::Background::solid);
        white->setBackgroundColor(engine::Color3B(255, 255, 255));
        screen.canvas().beginFrame(engine::Size(640, 1136));
        white->visit(screen.canvas(), engine::DrawState());
        game.overlay().visit(screen.canvas(), engine::DrawState());
        screen.canvas().endFrame();
    }
    testsupport::GameStore store;
    engine::DesktopLoop loop;
    platform::DesktopGame game{loop, false};
    rendertest::Screen screen{640, 1136};
};

} // namespace

TEST_F(OverlayLooks, TheBannerRunsAlongTheBottomInTheSeaBlue) {
    game.host().nendCreateBannerBottom("k", "s");
    draw();
    EXPECT_TRUE(near(screen.at(300, 8), kSea)) << rendertest::describe(screen.at(300, 8));
    EXPECT_TRUE(near(screen.at(300, 600), engine::Color4B(255, 255, 255, 255))) << "above it the game shows";
    if (const char* keep = std::getenv("ZURURIVA_KEEP_SHOTS")) screen.surface().savePng(std::string(keep) + "/banner.png");
}

TEST_F(OverlayLooks, TheInterstitialIsACardOverTheDimmedGameAndTheVideoIsBlack) {
    game.host().nendCreateInterstitial("k", "s");
    game.host().nendShowInterstitial();
    draw();
    const engine::Color4B dim = screen.at(20, 1100);
    EXPECT_GT(dim.r, 40) << "the game stays visible under the dimming";
    EXPECT_LT(dim.r, 160) << "but darker";
    EXPECT_TRUE(near(screen.at(320, 880), kSea)) << "the card's header";
    if (const char* keep = std::getenv("ZURURIVA_KEEP_SHOTS")) screen.surface().savePng(std::string(keep) + "/interstitial.png");

    game.host().closeInterstitial();
    engine::ExpectedError notLaunched;   // the video's trip out of the app meets an app this test never launched
    game.host().videoTriggerClick("a", "b", "c", "d", "e", "f", "g");
    game.host().update(0.1);
    game.host().update(1.0);
    draw();
    EXPECT_TRUE(near(screen.at(20, 1000), engine::Color4B(0, 0, 0, 255)));
    if (const char* keep = std::getenv("ZURURIVA_KEEP_SHOTS")) screen.surface().savePng(std::string(keep) + "/video.png");
}

TEST_F(OverlayLooks, TheMessageBoxIsASandCardWithItsTitleOnTheSeaOverTheDimmedGame) {
    game.host().showMessageBox("没能保存", "刚才的进度没能保存下来，露台还是原来的样子。");
    draw();
    const engine::Color4B dim = screen.at(20, 1100);
    EXPECT_LT(dim.r, 160) << "the game is dimmed";
    EXPECT_TRUE(near(screen.at(90, 700), kSea)) << "the title's band: " << rendertest::describe(screen.at(90, 700));
    EXPECT_TRUE(near(screen.at(90, 600), engine::Color4B(246, 226, 180, 255))) << "the card: " << rendertest::describe(screen.at(90, 600));
    int inked = 0;   // the message is written on the card, in two lines
    for (int x = 100; x < 540; x += 2) inked += screen.at(x, 583).r < 200 || screen.at(x, 553).r < 200;
    EXPECT_GT(inked, 10);
    if (const char* keep = std::getenv("ZURURIVA_KEEP_SHOTS")) screen.surface().savePng(std::string(keep) + "/message.png");
}
