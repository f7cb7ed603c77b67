// Photographs of the shop, the toy list and the placing screen as a player sees them, drawn
// headless with the game's own files into shots/shop/ in the build folder.
#include "ShopFixture.h"

#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "support/Pictures.h"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <set>

using namespace shoptest;

namespace {

// Plays the shop and the placing screen through an SDL canvas and saves what is drawn. SetUp hands
// the canvas to the shared scene runner, so the frames run by the fixture's taps and waits land on
// the offscreen surface, which shoot() writes out as a PNG. The coarse grids shoot() returns tell
// whether two states look different; no shot is compared with a stored picture.
class ShopShots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.game.started);
        ASSERT_TRUE(surface);
        canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
        engine::SceneRunner::shared().setCanvas(&canvas);
        std::filesystem::create_directories(folder);
    }
    // The runner outlives the test, while the canvas is a member of it. TearDown runs before the
    // members are destroyed, so the runner lets go of the canvas while it still exists.
    void TearDown() override { engine::SceneRunner::shared().setCanvas(nullptr); }

    // Saves the last frame; its pixels in a coarse grid, to compare shots.
    std::vector<Uint32> shoot(const std::string& name) {
        s.frames(1);
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(surface->savePng(path)) << path;
        const std::vector<Uint32> grid = testsupport::coarseGrid(surface->surface());
        EXPECT_GT(std::set<Uint32>(grid.begin(), grid.end()).size(), 8u) << name << " is more than a flat picture";
        return grid;
    }

    ShopFixture s;
    std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(640, 1136);
    // Draws through the surface's renderer, so it must stay declared after the surface: members
    // are built in this order.
    engine::SdlCanvas canvas{surface->renderer()};
    std::string folder = std::string(ZURURIVA_BINARY_DIR) + "/shots/shop";
};

} // namespace

TEST_F(ShopShots, TheShopItsPopupsAndItsExpansionTab) {
    s.enterShop();
    const auto top = shoot("shop_top");
    s.bringIntoView(s.panel(2004));
    const auto toys = shoot("shop_toys");
    EXPECT_NE(top, toys);

    s.tap(s.panel(2004));
    s.wait(0.4f);
    const auto toy = shoot("popup_toy_5");
    EXPECT_NE(toy, toys);
    s.tap(s.inPopup(ShopScene::kBuyToyTag, "button_cancell"));
    s.wait(0.4f);
    // The list still stands where toy 2004 was brought to the middle. The food and exchange panels
    // are tapped without bringIntoView, so they need the list at its top.
    s.scroll()->jumpToTop();
    s.tap(s.panel(3002));
    s.wait(0.4f);
    shoot("popup_food_3");
    s.tap(s.inPopup(ShopScene::kBuyFoodTag, "button_cancell"));
    s.wait(0.4f);
    s.tap(s.panel(5001));
    s.wait(0.4f);
    shoot("popup_exchange_4");
    s.tap(s.inPopup(ShopScene::kBuyShellTag, "button_cancell"));
    s.wait(0.4f);

    s.tap(s.inTop("tab_branch"));
    const auto levelZero = shoot("expansion_level_0");

    s.own(2001);   // a toy owned already: its description alone
    s.enterShop();
    s.bringIntoView(s.panel(2001));
    s.tap(s.panel(2001));
    s.wait(0.4f);
    shoot("popup_owned_toy_1");
    s.setStatus("expansion_level = 4");
    s.enterShop();
    s.tap(s.inTop("tab_branch"));
    EXPECT_NE(shoot("expansion_level_4"), levelZero) << "another picture, no price or button";
}

TEST_F(ShopShots, TheListWithAMarkAndTheMarkersOfABigToy) {
    for (int tag : {2001, 2002, 2004, 2008}) s.own(tag);
    // placeToy fills the slots after these two visitors with zeros, up to kSlotCount.
    s.placeToy(3, 2002, {1005, 1002});
    s.enter(PutSelectScene::createScene());
    shoot("list_with_mark");

    s.placeToy(0, 2001);
    s.setStatus("expansion_level = 4");
    DataManager::getInstance()->selectedToyId = 2008;
    DataManager::getInstance()->terraceOffset = {-700, 0};
    s.enter(PutScene::createScene());
    shoot("put_level_4_big_toy");
}
