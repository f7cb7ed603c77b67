// The interstitial waits for the end of the terrace tutorial.

#include "app/ExternalAdManager.h"
#include "data/UserStatusDAO.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

TEST(ExternalAdManager, InterstitialShowsOnlyOnceTheTerraceTutorialHasEnded) {
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    auto host = std::make_shared<platform::DesktopHost>(store.dir.path());
    platform::PlatformServices::useDesktopHost(host);
    ExternalAdManager::getInstance()->allLoad();
    // Counts matching lines in the whole host log, so the result is a running total since the host
    // was made; each comparison adds 0 or 1.
    auto asked = [&] {
        int n = 0;
        for (const auto& line : host->log().lines()) n += line.find("\"call\":\"showNADInterstitialView\"") != std::string::npos;
        return n;
    };
    ASSERT_EQ(asked(), 0);

    struct Case { EnumList::tFinishTutorial progress; bool shown; };
    for (const Case& c : {Case{EnumList::kTutorialPut, false}, Case{EnumList::kTutorialTerraceEnd, true},
                          Case{EnumList::kTutorialAlbumEnd, true}}) {
        // The cases run on one host in rising tutorial order, and the log is not emptied between
        // them. Each call is therefore judged by the difference: the first leaves the total at 0,
        // the second takes it to 1 and the third to 2.
        UserStatusDAO::getInstance()->setTutorialFlag(c.progress);
        const int before = asked();
        ExternalAdManager::getInstance()->showInerstitial();
        EXPECT_EQ(asked(), before + (c.shown ? 1 : 0)) << c.progress;
    }
    // The host was made on this store's directory, so it is uninstalled before the store goes out
    // of scope.
    platform::PlatformServices::reset();
}

TEST(ExternalAdManager, TheOfferWallButtonOpensTheWallOnAFinishedTap) {
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    auto host = std::make_shared<platform::DesktopHost>(store.dir.path());
    platform::PlatformServices::useDesktopHost(host);
    auto& runner = engine::SceneRunner::shared();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* screen = engine::Node::create();
    engine::Layout* button = engine::Layout::create();
    button->setName("button_kabe");
    button->setContentSize(engine::Size(100, 100));
    button->setPosition(engine::Vec2(200, 200));
    button->setTouchEnabled(true);
    screen->addChild(button);
    scene->addChild(screen);
    runner.runWithScene(scene);
    runner.step(1.0f / 60);

    // The scene is already running and has been stepped once, and the button is looked up by its
    // name below the screen node. The touches at (250, 250) have to land on the 100 by 100 button
    // placed at (200, 200).
    ExternalAdManager::getInstance()->addKabeAdEvent(screen, "button_kabe");
    runner.touchBegan(0, engine::Vec2(250, 250));
    EXPECT_FALSE(host->ads().wallVisible) << "only a finished tap opens it";
    runner.touchEnded(0, engine::Vec2(250, 250));
    EXPECT_TRUE(host->ads().wallVisible);
    // Looks at the last log line alone, so opening the wall must be the latest call the host
    // recorded.
    EXPECT_NE(host->log().lines().back().find("UIInterfaceOrientationPortrait"), std::string::npos);
    runner.end();
    platform::PlatformServices::reset();
}
