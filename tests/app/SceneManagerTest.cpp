// The scene switcher: every id to its screen and screen name, the tutorial forms of 2 and 7,
// the half-second fade, and nothing at all for the ids that build no scene.

#include "app/AppDelegate.h"
#include "app/SceneManager.h"
#include "data/UserStatusDAO.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "engine/ui/BitmapFontLabel.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"
#include "simulation/DataManager.h"
#include "support/GameStore.h"
#include "support/MasterDocument.h"

#include <gtest/gtest.h>

namespace {

// Runs the real scene switcher against a desktop host. What was reported is read from the host's
// log, and what is shown is read from the scene runner.
class Switching : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.start().ok());
        platform::PlatformServices::useDesktopHost(host);
        // the screens are built from the game's own files
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(ZURURIVA_BINARY_DIR);
        files.setSearchPaths(AppDelegate::searchPaths());
        // Scene files cached under another resource root would otherwise be used in place of the
        // ones just configured.
        engine::SceneFileLoader::clearCache();
    }
    void TearDown() override {
        // The scenes are ended while the host and the store are still there; both are released
        // only afterwards.
        engine::SceneRunner::shared().end();
        platform::PlatformServices::reset();
    }

    // The name the switch reported last, "" when it reported none.
    std::string reportedScreen() {
        std::string name;
        for (const auto& line : host->log().lines()) {
            const std::string prefix = "\"call\":\"sendScreen\",\"args\":[\"";
            const auto at = line.find(prefix);
            if (at != std::string::npos) {
                const auto from = at + prefix.size();
                // Each match overwrites the one before, so the last report wins. The name runs
                // from the end of the prefix to the last closing quote and bracket: args of
                // ["ShopScene"] give ShopScene.
                name = line.substr(from, line.rfind("\"]") - from);
            }
        }
        return name;
    }
    // The running scene's screen layer, after the fade has run its course.
    std::string shownScreen() {
        // Sixty steps of a sixtieth make one second, twice the length of the fade. Calling this
        // therefore also moves the running scene on by that time.
        for (int i = 0; i < 60; ++i) engine::SceneRunner::shared().step(1.0f / 60);
        engine::Scene* scene = engine::SceneRunner::shared().getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren().front()->getName();
    }

    testsupport::GameStore store;
    // The initialiser reads the store's directory, so the store has to be declared first.
    std::shared_ptr<platform::DesktopHost> host = std::make_shared<platform::DesktopHost>(store.dir.path());
};

} // namespace

TEST_F(Switching, EveryIdBuildsItsScreenAndReportsItsName) {
    // With the tutorials finished, ids 2 and 7 lead to the normal terrace and album. Ids 12 to 14
    // name tutorial screens directly and still open them.
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialAlbumEnd);
    struct Case { int id; const char* screen; const char* reported; };
    const Case cases[] = {
        {2, "TerraceScene", "TerraceScene"},       {3, "CameraScene", "CameraScene"},
        {4, "BlubbyListScene", "BlubbyScene"},     {5, "ShopScene", "ShopScene"},
        {7, "AlbumScene", "AlbumScene"},           {8, "PutScene", "PutScene"},
        {9, "PutSelectScene", "PutSelectScene"},   {11, "SettingScene", "SettingScene"},
        {12, "TutorialTerraceScene", "TutorialTerraceScene"}, {13, "TutorialShopScene", "TutorialShopScene"},
        {14, "TutorialPutScene", "TutorialPutScene"}, {15, "CreditScene", "CreditScene"},
    };
    for (const auto& c : cases) {
        SceneManager::switchManager(static_cast<EnumList::tSceneManager>(c.id));
        // Checked before any frame is stepped, so the name must be reported by the switch itself
        // and not when the fade ends. For id 4 the two names differ: BlubbyScene is reported,
        // BlubbyListScene is shown.
        EXPECT_EQ(reportedScreen(), c.reported) << c.id;
        EXPECT_EQ(shownScreen(), c.screen) << c.id;
    }
}

TEST_F(Switching, TerraceAndAlbumOpenTheirTutorialsUntilTheyHaveEnded) {
    struct Case { EnumList::tFinishTutorial progress; int id; const char* screen; };
    // Each pair sits on either side of a change: the terrace turns normal at kTutorialTerraceEnd,
    // the album at kTutorialAlbumEnd.
    const Case cases[] = {
        {EnumList::kTutorialPut, 2, "TutorialTerraceScene"},   {EnumList::kTutorialTerraceEnd, 2, "TerraceScene"},
        {EnumList::kTutorialToAlbum, 7, "TutorialAlbumScene"}, {EnumList::kTutorialAlbumEnd, 7, "AlbumScene"},
    };
    for (const auto& c : cases) {
        UserStatusDAO::getInstance()->setTutorialFlag(c.progress);
        SceneManager::switchManager(static_cast<EnumList::tSceneManager>(c.id));
        EXPECT_EQ(reportedScreen(), c.screen) << c.progress;
        EXPECT_EQ(shownScreen(), c.screen) << c.progress;
    }
}

TEST_F(Switching, TheNewSceneFadesInThroughBlackInHalfASecond) {
    auto& runner = engine::SceneRunner::shared();
    // An empty scene runs first so that the shop has something to fade from.
    runner.runWithScene(engine::Scene::create());
    runner.step(1.0f / 60);
    SceneManager::switchManager(EnumList::kSceneShop);
    runner.step(1.0f / 60);
    EXPECT_TRUE(runner.isInTransition());
    // Half a second is 30 frames. With the step above this makes 28, and the next loop makes 32,
    // so both checks stay two frames away from the limit and rounding cannot decide them.
    for (int i = 0; i < 27; ++i) runner.step(1.0f / 60);   // 0.47 s
    EXPECT_TRUE(runner.isInTransition());
    for (int i = 0; i < 4; ++i) runner.step(1.0f / 60);    // past 0.5 s
    EXPECT_FALSE(runner.isInTransition());
    EXPECT_EQ(runner.getRunningScene()->getChildren().front()->getName(), "ShopScene");
}

TEST_F(Switching, IdsThatBuildNoSceneChangeNothing) {
    SceneManager::switchManager(EnumList::kSceneShop);
    EXPECT_EQ(shownScreen(), "ShopScene");
    // The log length is compared as well as the scene, so an id that builds nothing must not
    // report a screen name either.
    const size_t calls = host->log().lines().size();
    for (int id : {0, 1, 6, 16, -3}) SceneManager::switchManager(static_cast<EnumList::tSceneManager>(id));
    EXPECT_EQ(engine::SceneRunner::shared().getPendingScene(), nullptr);
    EXPECT_EQ(host->log().lines().size(), calls);
    EXPECT_EQ(shownScreen(), "ShopScene");
}

TEST_F(Switching, CatchUpSceneGoesOnToTheTerrace) {
    SceneManager::switchManager(EnumList::kSceneBgCalc);
    EXPECT_EQ(reportedScreen(), "BgCalcScene");
    // The first second lets the catch-up scene fade in and hand over, and its result is not
    // needed. The second one lets the terrace fade in; it is the tutorial form because this
    // store's progress was not advanced.
    shownScreen();
    EXPECT_EQ(shownScreen(), "TutorialTerraceScene");
    EXPECT_EQ(reportedScreen(), "TutorialTerraceScene");
}

TEST_F(Switching, TheCatalogueOpensWithEveryRowAndNothingCollectedYet) {
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialAlbumEnd);
    struct Case { bool master; size_t creatureRows, treasureRows; };
    // Both cases share one store, so the empty catalogue has to come first: once imported, the
    // master data stays for the rest of the test.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 16, 8}}) {
        if (c.master) { ASSERT_TRUE(DataManager::getInstance()->importMasterData(testsupport::MasterDocument::shippedText())); }
        SceneManager::switchManager(EnumList::kSceneBlubbyList);
        ASSERT_EQ(shownScreen(), "BlubbyListScene");
        engine::Node* book = engine::SceneRunner::shared().getRunningScene()->getChildren().front()->getChildByTag(1);
        size_t creatures = 0, treasures = 0;
        for (engine::Node* row : book->getChildByName("scroll")->getChildren()) {
            if (row->getName() == "blubbyList") ++creatures;
            // Treasure rows count only while hidden, so one shown as collected would bring the
            // number below 8. Creature rows count whether visible or not.
            if (row->getName() == "treasureList" && !row->isVisible()) ++treasures;
        }
        EXPECT_EQ(creatures, c.creatureRows) << c.master;
        EXPECT_EQ(treasures, c.treasureRows) << c.master;
        auto* label = dynamic_cast<engine::BitmapFontLabel*>(book->getChildByName("BitmapFontLabel_1"));
        ASSERT_NE(label, nullptr);
        // Without master data there are no entries to take a share of, and the label must still
        // read 0%.
        EXPECT_EQ(label->getString(), "0%") << c.master;
    }
}
