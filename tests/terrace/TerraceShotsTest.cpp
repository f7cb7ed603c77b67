// Photographs of the terrace as a player sees it, drawn headless with the game's own files:
// levels 0 and 4 with a toy on every place, visitors and the mother at the bowl, and the bowl
// popup, the food choice and the shell list open. The pictures go to shots/terrace/ in the
// build folder.
#include "RealTerrace.h"

#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "terrace/Popup.h"
#include "terrace/ScrollViewMyExtension.h"
#include "terrace/ShellGetPopup.h"
#include "support/Pictures.h"

#include <SDL.h>
#include <filesystem>
#include <set>
#include <gtest/gtest.h>

using namespace terracetest;

namespace {

class TerraceShots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started);
        ASSERT_TRUE(surface);
        canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
        engine::SceneRunner::shared().setCanvas(&canvas);
        std::filesystem::create_directories(folder);
        game.fillTerrace();
    }
    void TearDown() override { engine::SceneRunner::shared().setCanvas(nullptr); }

    // Saves the last frame; returns how many distinct colours a coarse grid of it holds.
    size_t shoot(const std::string& name) {
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(surface->savePng(path)) << path;
        const std::vector<Uint32> grid = testsupport::coarseGrid(surface->surface());
        return std::set<Uint32>(grid.begin(), grid.end()).size();
    }
    void wait(float seconds) { game.frames(static_cast<int>(seconds * 60) + 2); }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        engine::SceneRunner::shared().tap(at);
        game.frames(1);
    }

    RealTerrace game;
    std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas{surface->renderer()};
    std::string folder = std::string(ZURURIVA_BINARY_DIR) + "/shots/terrace";
};

} // namespace

TEST_F(TerraceShots, LevelZeroAndLevelFour) {
    for (int level : {0, 4}) {
        game.setLevel(level);
        DataManager::getInstance()->terraceOffset = {};
        TerraceScene* terrace = game.enter();
        ASSERT_NE(terrace, nullptr);
        wait(0.5f);
        EXPECT_GT(shoot("terrace_level" + std::to_string(level)), 20u) << "level " << level;
    }
    // Level 4 scrolled to its left edge, where the cove opens.
    TerraceScene* terrace = TerraceScene::getRunningTerrace();
    terrace->scrollView->setContentOffset(engine::Vec2(0, 0), false);
    wait(0.2f);
    EXPECT_GT(shoot("terrace_level4_left"), 20u);
}

TEST_F(TerraceShots, FeedingPopupsAndTheShellList) {
    game.setLevel(4);
    TerraceScene* terrace = game.enter();
    ASSERT_NE(terrace, nullptr);
    tap(terrace->scrollView->findDescendant("foodPanel"));
    wait(0.6f);
    ASSERT_TRUE(terrace->getChildByTag(TerraceScene::kFeed1Popup)->isVisible());
    EXPECT_GT(shoot("popup_feed1_bowl"), 10u);

    tap(Popup::findBelow(terrace->getChildByTag(TerraceScene::kFeed1Popup), "Panel", "button_full"));
    wait(0.6f);
    ASSERT_TRUE(terrace->getChildByTag(TerraceScene::kFeed2Popup)->isVisible());
    EXPECT_GT(shoot("popup_feed2_choice"), 10u);
    tap(Popup::findBelow(terrace->getChildByTag(TerraceScene::kFeed2Popup), "Panel", "button_cancell"));
    wait(1.0f);

    tap(terrace->getChildByTag(TerraceScene::kNavigationTag)->findDescendant("button_balloon"));
    wait(0.6f);
    ASSERT_TRUE(terrace->shellGetPopup->isVisible());
    EXPECT_GT(shoot("popup_shell_list"), 10u);
}
