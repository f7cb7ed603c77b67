// The interstitial waits for the end of the terrace tutorial.

#include "data/UserStatusDAO.h"
#include "platform/DesktopHost.h"
#include "platform/ExternalAdManager.h"
#include "platform/PlatformServices.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

// Moves a real store through three tutorial stages and asks for the interstitial at each, reading
// from a desktop host of its own whether it became visible. The host is installed before the ads
// load so that their calls land on it.
TEST(ExternalAdManager, InterstitialShowsOnlyOnceTheTerraceTutorialHasEnded) {
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    auto host = std::make_shared<platform::DesktopHost>(store.dir.path());
    platform::PlatformServices::useDesktopHost(host);
    ExternalAdManager::getInstance()->allLoad();
    ASSERT_FALSE(host->ads().interstitialVisible);

    struct Case { EnumList::tFinishTutorial progress; bool shown; };
    for (const Case& c : {Case{EnumList::kTutorialPut, false}, Case{EnumList::kTutorialTerraceEnd, true},
                          Case{EnumList::kTutorialAlbumEnd, true}}) {
        UserStatusDAO::getInstance()->setTutorialFlag(c.progress);
        ExternalAdManager::getInstance()->showInerstitial();
        EXPECT_EQ(host->ads().interstitialVisible, c.shown) << c.progress;
        // Otherwise the interstitial left open by the terrace case would make the album case pass
        // by itself.
        host->closeInterstitial();
    }
    // The services are shared, so this test's host is taken out again.
    platform::PlatformServices::reset();
}
