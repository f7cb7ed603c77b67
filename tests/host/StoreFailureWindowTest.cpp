// A store that cannot open is told in the window: the game opens its window, shows the message
// box with the Chinese title and text of the settings (never a path or a key), and ends once the
// player closes it.
//
// Story: with a wrong key, a damaged file, a full disk or a read-only folder the game wrote one
// English line to the error stream and exited; started from an icon, the player saw nothing.

#include "WindowEvents.h"

#include "app/StoreFailure.h"
#include "data/Database.h"
#include "desktop/DesktopGame.h"
#include "engine/core/SceneRunner.h"
#include "engine/host/DesktopLoop.h"
#include "support/Files.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kOtherKey = "AnotherKey000000000000000000000000000000";

} // namespace

TEST(StoreFailureWindow, TheWindowShowsTheBoxAndTheGameEndsWhenItIsClosed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);   // a real window without a display
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    Database::getInstance().close();
    const std::string before = testsupport::readFile(store.dbPath());
    setenv("ZURURIVA_DB_KEY", kOtherKey, 1);
    Settings::getInstance().reload();

    engine::DesktopLoop loop;
    platform::DesktopGame game(loop, false);
    int passes = 0, passesWithTheBox = 0;
    platform::DesktopHost::Message shown;
    loop.setEveryPass([&](double seconds) {
        game.pass(seconds);
        hosttest::WindowEvents player(loop.window());
        engine::Node* ok = game.overlay().findDescendant("host_message_ok");
        if (ok && ok->isVisibleInTree()) {
            ++passesWithTheBox;
            shown = *game.host().messageBox();
        }
        if (++passes == 30 && ok) {
            player.tap(ok->convertToWorldSpace(engine::Vec2(ok->getContentSize().width / 2, ok->getContentSize().height / 2)));
        }
        if (passes == 300) player.quit();   // the box never closed the game: the test ends it
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(loop.runWindow(engine::WindowOptions()), 1);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_GE(passesWithTheBox, 25) << "the box shows in the window until the player closes it";
    EXPECT_LT(passes, 40) << "closing it ends the game";
    EXPECT_EQ(engine::SceneRunner::shared().getRunningScene(), nullptr) << "nothing of the game started";
    EXPECT_EQ(shown.title, StoreFailure::title(StoreStatus{}));
    EXPECT_EQ(shown.message, StoreFailure::message(StoreStatus{}));
    for (const std::string& text : {shown.title, shown.message}) {
        EXPECT_EQ(text.find('/'), std::string::npos) << "no path for the player: " << text;
        EXPECT_EQ(text.find(kOtherKey), std::string::npos);
        EXPECT_EQ(text.find(testsupport::kTestDbKey), std::string::npos);
    }
    EXPECT_NE(errors.find("the game data cannot be opened"), std::string::npos) << errors;
    EXPECT_TRUE(testsupport::readFile(store.dbPath()) == before) << "the file was left as it was";
}
