// The presents with the game's own files, photographed headless: a creature stroked until its
// heart is full hands over its treasure, the treasure goes into the share dialog, and the video
// offer. The pictures go to shots/presents/ in the build folder.
#include "RealTerrace.h"

#include "data/UserBlubbyDAO.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Viewport.h"
#include "sharing/ShareUtil.h"
#include "terrace/Popup.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace terracetest;
using engine::Node;

namespace {

// Draws the real terrace into an offscreen surface, so the pictures need no window. The checks
// between the shots make sure that the state meant to be photographed has been reached.
class PresentsShots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started);
        ASSERT_TRUE(surface);
        canvas.setFixedViewport(engine::Viewport::exact(engine::Size(640, 1136), 1.0f));
        engine::SceneRunner::shared().setCanvas(&canvas);
        std::filesystem::create_directories(folder);
        // The field is filled before a test enters the terrace, so the creatures are in place when
        // the scene is built.
        game.fillTerrace();
        game.setLevel(4);
    }
    // The shared runner outlives this fixture, so it must let go of the canvas before that member
    // is destroyed.
    void TearDown() override { engine::SceneRunner::shared().setCanvas(nullptr); }

    void shoot(const std::string& name) { EXPECT_TRUE(surface->savePng(folder + "/" + name + ".png")); }
    // Two frames are added to the rounded-down count: 0.5 seconds gives 32 frames.
    void wait(float seconds) { game.frames(static_cast<int>(seconds * 60) + 2); }
    engine::Vec2 centre(Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    void tap(Node* node) {
        ASSERT_NE(node, nullptr);
        engine::SceneRunner::shared().tap(centre(node));
        game.frames(1);
    }

    RealTerrace game;
    // The canvas draws with this surface's renderer, so the surface has to be declared first; it
    // is then also destroyed after the canvas.
    std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(640, 1136);
    engine::SdlCanvas canvas{surface->renderer()};
    std::string folder = std::string(ZURURIVA_BINARY_DIR) + "/shots/presents";
};

} // namespace

TEST_F(PresentsShots, AStrokedFavouriteHandsOverItsTreasureWhichIsShared) {
    UserBlubbyDAO::getInstance()->updateData("friend_point = 99", "blubby_id = 1001");
    TerraceScene* terrace = game.enter();
    wait(0.5f);
    // The key is creature, place and slot: fillTerrace starts with creature 1001 in slot 0 of
    // place 0.
    tap(terrace->findDescendant("1001,0,0"));
    wait(0.5f);
    Node* card = terrace->getChildByTag(TerraceScene::kPlayWithBlubbyPopup);
    ASSERT_TRUE(card->isVisible());
    Node* picture = Popup::findBelow(card, "Panel", "pop_normal_happy")->getChildByName("Panel");
    ASSERT_NE(picture, nullptr);

    auto& runner = engine::SceneRunner::shared();
    const engine::Vec2 at = centre(picture);
    runner.touchBegan(1, at);
    // The finger swings 6 points to either side of the picture's centre, since a stroke needs
    // movement. It stays down until the second loop is over, so the first shot shows a stroke in
    // progress.
    for (int i = 0; i < 100; ++i) {
        runner.touchMoved(1, at + engine::Vec2(i % 2 ? 6.0f : -6.0f, 0));
        game.frames(1);
    }
    EXPECT_EQ(terrace->heartValue, 76);
    shoot("01-stroking");
    for (int i = 0; i < 60; ++i) {
        runner.touchMoved(1, at + engine::Vec2(i % 2 ? 6.0f : -6.0f, 0));
        game.frames(1);
    }
    runner.touchEnded(1, at);
    // At the pace so far, 76 for 100 moves, 60 more would add about 45. Just 24 were missing, so
    // this also shows that the value stops at 100.
    EXPECT_EQ(terrace->heartValue, 100);
    shoot("02-heart-full");
    wait(1.8f);
    Node* treasure = terrace->getChildByTag(TerraceScene::kGetTreasurePopup);
    ASSERT_TRUE(treasure->isVisible());
    wait(3.5f);
    shoot("03-treasure");

    tap(Popup::findBelow(treasure, nullptr, "button_twitter"));
    game.frames(2);
    wait(0.5f);
    // The dialog is recognised by its z-order among the terrace's children; if none has it, the
    // pointer stays null and the assertion ends the test.
    Node* dialog = nullptr;
    for (Node* child : terrace->getChildren())
        if (child->getLocalZOrder() == ShareUtil::kDialogZ) dialog = child;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(game.host->textField().visible());
    shoot("04-share-dialog");
    EXPECT_TRUE(std::filesystem::exists(game.store.dir.file("screenshotForShare.png")));
    // Overwriting is needed for a second run, as copy_file reports an error when the target
    // already exists.
    std::filesystem::copy_file(game.store.dir.file("screenshotForShare.png"), folder + "/05-share-card.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PresentsShots, TheVideoOfferAndItsCountdown) {
    TerraceScene* terrace = game.enter();
    wait(0.5f);
    game.host->closeInterstitial();
    tap(terrace->getChildByTag(TerraceScene::kNavigationTag)->findNode("header")->findDescendant("button"));
    wait(0.5f);
    ASSERT_TRUE(terrace->getChildByTag(TerraceScene::kMoviePopup)->isVisible());
    shoot("06-video-offer");
    // No video is played: the offer is hidden by hand and the terrace is told directly that the
    // film was watched, which leads to the countdown.
    terrace->getChildByTag(TerraceScene::kMoviePopup)->setVisible(false);
    terrace->showedFullMovie();
    wait(0.2f);
    shoot("07-video-countdown");
}
