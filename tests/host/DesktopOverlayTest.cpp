// What the desktop host draws over the game: nothing for ads with no fill (the default), the
// house ads under demo ads, the closable interstitial and offer wall, the video, the indicator, the message box and the text field, with touches of their own and typing
// through the window's text-input events.

#include "app/AppDelegate.h"
#include "app/ExternalAdManager.h"
#include "data/UserStatusDAO.h"
#include "desktop/DesktopGame.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/TouchListener.h"
#include "engine/host/DesktopLoop.h"
#include "engine/resources/FileUtils.h"
#include "engine/ui/Text.h"
#include "platform/CommonNativeBridge.h"
#include "platform/NativeLauncher.h"
#include "support/GameStore.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>

namespace {

// The tests make the calls the game makes, through the ad manager, the native bridges or the host
// itself, then step frames and look up the overlay's nodes by name. An empty scene lies beneath,
// with a listener that counts the touches reaching the game, so a tap can be shown to be taken by
// the overlay or passed on. What a call or a tap changes on the overlay is looked at after pass(),
// which moves host and scene on by one frame. The scene runner and the environment variables
// belong to the whole process, so the fixture puts them back after each test.
class Overlaid : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::shared();   // the stand-ins' scene files, as the launch finds them
        files.setResourceRoot(ZURURIVA_BINARY_DIR);
        files.setSearchPaths(AppDelegate::searchPaths());
        // Keeps the tests from opening a real browser; the test about offer pages puts its own
        // command here.
        setenv("ZURURIVA_DESKTOP_BROWSER", "off", 1);
        runner().runWithScene(engine::Scene::create());
        runner().step(1.0f / 60);
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { ++gameTouches; return true; };
        runner().events().addListenerWithFixedPriority(listener, -1);
    }
    void TearDown() override {
        runner().end();
        // Unsetting the variables here covers a test that a failed ASSERT ended before its own
        // cleanup.
        unsetenv("ZURURIVA_DESKTOP_BROWSER");
        unsetenv("ZURURIVA_DESKTOP_ADS");
    }
    static engine::SceneRunner& runner() { return engine::SceneRunner::shared(); }
    // Runs the host's frame before the scene's, both by 1/60 s, so 60 calls make one second of
    // play.
    void pass() {
        game.pass(1.0 / 60);
        runner().step(1.0f / 60);
    }
    // Turns the middle of the node's own box into the world coordinates that tap() takes. A
    // missing node fails the test and yields a default point, so the test goes on without touching
    // null.
    engine::Vec2 centreOf(const char* name) {
        engine::Node* n = game.overlay().findDescendant(name);
        EXPECT_NE(n, nullptr) << name;
        if (!n) return {};
        return n->convertToWorldSpace(engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    }
    // False both for a node that is absent and for one that exists but is not visible in the tree.
    bool shows(const char* name) {
        engine::Node* n = game.overlay().findDescendant(name);
        return n && n->isVisibleInTree();
    }

    testsupport::GameStore store;
    // Declared before game, which takes it by reference: members are built in this order and
    // destroyed in reverse, so the loop outlives the game.
    engine::DesktopLoop loop;
    platform::DesktopGame game{loop, false};
    int gameTouches = 0;
};

// Builds the event SDL sends for typed text. The event starts zeroed and the copy stops one byte
// short of the buffer, so the text stays terminated even when it is cut.
SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

} // namespace

TEST_F(Overlaid, WithNoFillNoAdShowsAndTheNextTapIsTheGames) {
    ASSERT_TRUE(store.start().ok());
    ExternalAdManager::getInstance()->allLoad();
    ExternalAdManager::getInstance()->showNendBanner();
    // The same steps as in the demo-ads test below, where the interstitial does appear, so its
    // absence here comes from the missing fill.
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerraceEnd);
    ExternalAdManager::getInstance()->showInerstitial();
    pass();
    EXPECT_FALSE(shows("host_banner"));
    EXPECT_FALSE(shows("host_interstitial"));
    runner().tap(engine::Vec2(320, 40));   // where the banner would be
    runner().tap(engine::Vec2(320, 600));
    EXPECT_EQ(gameTouches, 2);
}

TEST_F(Overlaid, TheBannerAndTheInterstitialAreTheHostsAndTheInterstitialCloses) {
    setenv("ZURURIVA_DESKTOP_ADS", "demo", 1);
    ASSERT_TRUE(store.start().ok());
    ExternalAdManager::getInstance()->allLoad();
    pass();
    // Loading alone shows nothing; the banner waits for its own call.
    EXPECT_FALSE(shows("host_banner"));
    ExternalAdManager::getInstance()->showNendBanner();
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerraceEnd);
    ExternalAdManager::getInstance()->showInerstitial();
    pass();
    EXPECT_TRUE(shows("host_banner"));
    ASSERT_TRUE(shows("host_interstitial"));

    // This also removes the fixture's touch counter, so the rest of this test looks at what is
    // shown and not at gameTouches. The taps below still reach the overlay.
    runner().events().removeAllListeners();   // as every screen does before a switch
    runner().replaceScene(engine::Scene::create());
    pass();
    EXPECT_TRUE(shows("host_interstitial")) << "switching screens never touches the host's overlay";

    runner().tap(engine::Vec2(320, 100));      // beside the card: taken, nothing closes
    pass();
    EXPECT_TRUE(shows("host_interstitial"));
    runner().tap(centreOf("host_interstitial_close"));
    pass();
    EXPECT_FALSE(shows("host_interstitial"));
    // Closing the interstitial leaves the banner under it in place.
    EXPECT_TRUE(shows("host_banner"));
    unsetenv("ZURURIVA_DESKTOP_ADS");
}

TEST_F(Overlaid, TouchesOnTheOverlayNeverReachTheGame) {
    ASSERT_TRUE(store.start().ok());
    // A first tap with nothing on the overlay proves that this point reaches the game, so the
    // unchanged count later is the indicator's doing.
    runner().tap(engine::Vec2(320, 600));
    EXPECT_EQ(gameTouches, 1);
    CommonNativeBridge::showIndicator("摄影中");
    pass();
    EXPECT_TRUE(shows("host_indicator"));
    runner().tap(engine::Vec2(320, 600));
    EXPECT_EQ(gameTouches, 1) << "the indicator is modal";
    CommonNativeBridge::removeIndicator();
    pass();
    runner().tap(engine::Vec2(320, 600));
    EXPECT_EQ(gameTouches, 2);
}

TEST_F(Overlaid, TheTextFieldTakesTypedTextAndAnInputMethodsCommitWhileItsKeyboardIsOpen) {
    ASSERT_TRUE(store.start().ok());
    NativeLauncher::initTextField(40, 700, 560, 200, "");
    NativeLauncher::setTextFieldString("abc\n\n");
    // handleEvent() returns false when the host leaves the event to the game, and true when the
    // field has taken it.
    EXPECT_FALSE(game.handleEvent(typed("x"))) << "hidden: the keys are the game's";
    // Showing the field opens its keyboard too: the text below is accepted without a tap.
    NativeLauncher::setTextFieldVisible(true);
    pass();
    EXPECT_TRUE(shows("host_text_field"));
    EXPECT_TRUE(game.handleEvent(typed("我的")));
    EXPECT_TRUE(game.handleEvent(typed("露台")));   // committed by an input method, one event each
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(game.handleEvent(back));
    // Backspace removes one whole character, not one byte: 我的 and 露台 were added, and 台, three
    // bytes in UTF-8, is gone. The two line breaks set earlier stay.
    EXPECT_EQ(NativeLauncher::getTextFieldString(), "abc\n\n我的露");
    NativeLauncher::deleteKeyboard();
    // The refused "y" must not turn up in the final string, which goes straight from 露 to "!".
    EXPECT_FALSE(game.handleEvent(typed("y")));
    // A tap on the field opens its keyboard again.
    pass();
    runner().tap(centreOf("host_text_field"));
    EXPECT_TRUE(game.handleEvent(typed("!")));
    EXPECT_EQ(NativeLauncher::getTextFieldString(), "abc\n\n我的露!");
}

TEST_F(Overlaid, TheVideoPlaysOverTheStoppedGameAndClosesEarly) {
    ASSERT_TRUE(store.start().ok());
    // The passes before the tap cover only a few hundredths of a second, so a 30-second video
    // cannot have ended by itself; the close button must have ended it.
    setenv("ZURURIVA_DESKTOP_VIDEO_SECONDS", "30", 1);
    engine::ExpectedError notLaunched;   // the video's trip out of the app meets an app this test never launched
    game.host().videoTriggerClick("a", "b", "c", "ios", "android", "id3", "id4");
    pass();
    pass();
    EXPECT_TRUE(shows("host_video"));
    EXPECT_TRUE(game.host().away());
    runner().tap(centreOf("host_video_close"));
    pass();
    EXPECT_FALSE(shows("host_video"));
    EXPECT_FALSE(game.host().away());
    unsetenv("ZURURIVA_DESKTOP_VIDEO_SECONDS");
}

TEST_F(Overlaid, ANotificationThatFallsDueShowsAWhileAndATapDismissesIt) {
    ASSERT_TRUE(store.start().ok());
    game.host().showLocalNotification("贝壳在等你回来", 0, 1);
    pass();
    EXPECT_TRUE(shows("host_notice"));
    // A notification leaves the pending list once it has come due, so it is not shown a second
    // time.
    EXPECT_TRUE(game.host().notifications().pending().empty());
    runner().tap(centreOf("host_notice"));
    pass();
    EXPECT_FALSE(shows("host_notice"));

    game.host().showLocalNotification("食物快吃完了", 0, 2);
    // 360 passes of 1/60 s make six seconds. This notice gets no tap, so only time can take it
    // away.
    for (int i = 0; i < 6 * 60; ++i) pass();   // past the five seconds it shows
    EXPECT_FALSE(shows("host_notice"));
}

// The message box is the phone's alert: modal, its OK closes it, and a message that came while
// it showed waits its turn.
TEST_F(Overlaid, TheMessageBoxWaitsForItsOkAndMessagesTakeTurns) {
    // Both calls come before the first pass, so the second message has to wait behind the first.
    CommonNativeBridge::showMessageBox("没能保存", "请再试一次。");
    CommonNativeBridge::showMessageBox("保存成功！", "成功了！");
    pass();
    ASSERT_TRUE(shows("host_message"));
    auto text = [this](const char* name) {
        return dynamic_cast<engine::Text*>(game.overlay().findDescendant(name))->getString();
    };
    EXPECT_EQ(text("host_message_title"), "没能保存");
    EXPECT_EQ(text("host_message_text"), "请再试一次。");
    // The same point reaches the game at the end of the test, once no message is left, so it is
    // the box and not the position that stops this tap.
    runner().tap(engine::Vec2(320, 100));
    pass();
    EXPECT_EQ(gameTouches, 0) << "the message box is modal";
    EXPECT_EQ(text("host_message_title"), "没能保存") << "only its OK closes it";

    runner().tap(centreOf("host_message_ok"));
    pass();
    ASSERT_TRUE(shows("host_message"));
    EXPECT_EQ(text("host_message_title"), "保存成功！") << "the next message shows";
    runner().tap(centreOf("host_message_ok"));
    pass();
    EXPECT_FALSE(shows("host_message"));
    runner().tap(engine::Vec2(320, 100));
    EXPECT_EQ(gameTouches, 1);
    int calls = 0;
    // Each matching line adds 1. Both calls are in the log, including the one whose message had to
    // wait.
    for (const std::string& line : game.host().log().lines()) calls += line.find("\"call\":\"showMessageBox\"") != std::string::npos;
    EXPECT_EQ(calls, 2);
}

// The stand-ins' buttons do what they say: the banner's 打开, 去看看 and each 免费 hand their
// offer's page to the browser command, beside the game (no trip); the interstitial goes away once
// seen, the banner and the wall stay.
TEST_F(Overlaid, AnOffersButtonOpensItsPageThroughTheBrowserCommandWithoutATrip) {
    ASSERT_TRUE(store.start().ok());
    setenv("ZURURIVA_DESKTOP_ADS", "demo", 1);
    const std::string opened = store.dir.file("opened.txt"), browser = store.dir.file("browser");
    std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> '" << opened << "'\n";
    // The script needs the execute permission to be run as a command.
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    setenv("ZURURIVA_DESKTOP_BROWSER", browser.c_str(), 1);
    struct Case { std::function<void()> show; const char* offer; const char* part; bool staysOpen; };
    // The order matters: the interstitial has closed before the wall opens, and the last case
    // shows nothing itself because it uses the wall the third one left open.
    const Case cases[] = {
        {[this] { game.host().nendCreateBannerBottom("k", "s"); }, "terrace_news", "host_banner", true},
        {[this] { game.host().nendCreateInterstitial("k", "s"); game.host().nendShowInterstitial(); }, "new_friends",
         "host_interstitial", false},
        {[this] { game.host().wallShow("a", "b", "c", "d"); }, "sea_breeze_album", "host_offer_wall", true},
        {[] {}, "wave_puzzle", "host_offer_wall", true},
    };
    std::vector<std::string> want;
    for (const Case& c : cases) {
        c.show();
        pass();
        ASSERT_TRUE(shows(c.part)) << c.offer;
        engine::Node* offer = game.overlay().findDescendant(std::string("host_offer_") + c.offer);
        ASSERT_NE(offer, nullptr) << c.offer;
        // Looked up inside its offer, because the open buttons of all offers share one name.
        engine::Node* button = offer->getChildByName("host_offer_open");
        ASSERT_NE(button, nullptr) << c.offer;
        runner().tap(button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
        pass();
        EXPECT_EQ(shows(c.part), c.staysOpen) << c.offer;
        EXPECT_FALSE(game.host().away()) << c.offer << ": no trip";
        want.push_back("https://zururiva.example.com/offers/" + std::string(c.offer));
    }
    EXPECT_EQ(gameTouches, 0) << "the stand-ins took every tap";
    std::vector<std::string> got;
    // The command runs beside the game, so its line may come later than the tap. The file is
    // polled for up to 200 × 10 ms, about two seconds.
    for (int i = 0; i < 200 && got.size() < want.size(); ++i) {
        SDL_Delay(10);
        // Each round reads the file from its start, so without this the lines of earlier rounds
        // would be counted again.
        got.clear();
        std::ifstream in(opened);
        for (std::string line; std::getline(in, line);) got.push_back(line);
    }
    // Separate processes may write in another order than the taps, so both lists are sorted before
    // they are compared.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}
