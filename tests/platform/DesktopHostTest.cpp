// The desktop host standing in for the phone: what it records, keeps, copies and posts, the ads
// it shows or answers with no fill, and the trips out of the app it makes around the video and
// the first conversion (and, under the phone's trips, the browser and a post).

#include "support/Pictures.h"
#include "support/TempDir.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/CustomListener.h"
#include "engine/events/Event.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/DesktopBrowser.h"
#include "platform/DesktopHost.h"
#include "platform/NativeEvents.h"
#include "platform/PlatformServices.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::DesktopHost;

namespace {

// Gives each test a host on its own temporary folder and records the host's trips as "background"
// and "foreground". The main-thread queue, the event dispatcher, the ad plugin and the environment
// are shared by the whole process, so what a test changes there has to be undone.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ZURURIVA_DESKTOP_BROWSER", "off", 1);
        // The queue outlives a single test. A job left by an earlier one would spoil the tests
        // that count what drain() runs or expect the queue to be empty.
        engine::MainThreadQueue::shared().clear();
        host.setLifecycle([this] { trips.push_back("background"); }, [this] { trips.push_back("foreground"); });
    }
    void TearDown() override {
        // The listener writes into this fixture: it must not outlive it.
        if (savedImageListener) engine::SceneRunner::shared().events().removeListener(savedImageListener);
        ApppPlayVideoAdSDKPlugin::reset();
    }

    // The gallery's answers, in order, as the game's listener for them receives them.
    void collectSavedImageAnswers() {
        // The pointer is kept for TearDown(), which removes the listener. The event's text is
        // copied into a std::string at once, so answers does not depend on the event's data
        // staying alive.
        savedImageListener = engine::SceneRunner::shared().events().addCustomListener(
            NativeEvents::kImageSaved,
            [this](engine::CustomEvent* e) { answers.push_back(static_cast<const char*>(e->getUserData())); });
    }

    std::string picture(const std::string& name) {
        // Only the first four bytes are those of a PNG, so this serves tests that copy a file and
        // not ones that decode it. The temporary stream is closed at the end of the statement, so
        // the file is complete when its path is returned.
        std::ofstream(dir.file(name), std::ios::binary) << "\x89PNG picture bytes";
        return dir.file(name);
    }
    std::vector<fs::path> filesIn(const std::string& folder) {
        std::vector<fs::path> out;
        // With an error code a folder that does not exist gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir.file(folder), ec)) out.push_back(e.path());
        // Directory order is unspecified; sorting lets the tests index the files.
        std::sort(out.begin(), out.end());
        return out;
    }
    void runFor(double seconds) {
        // Advances the host's clock in quarter seconds without waiting: runFor(2) makes eight
        // updates. 0.25 is exact in binary, so the count does not drift.
        for (double t = 0; t < seconds; t += 0.25) host.update(0.25);
    }

    // Declared before host, which is built on its path. Members are destroyed in reverse, so the
    // folder outlives the host.
    testsupport::TempDir dir;
    DesktopHost host{dir.path()};
    std::vector<std::string> trips;
    std::vector<std::string> answers;   // what collectSavedImageAnswers() received
    engine::CustomListener* savedImageListener = nullptr;
};

} // namespace

TEST_F(DesktopHostTest, CallLogIsJsonLinesWithGameClockTimeAndSecretsNamedNotShown) {
    host.nendCreateBannerBottom("5a7572757269766162616e6e65726b6579303031", "482101");
    host.showLocalNotification("贝壳在等你 \"快回来\"", 259200, 1);
    const auto lines = host.log().lines();
    ASSERT_EQ(lines.size(), 2u);
    // Both arguments appear as the names of the settings they come from; the next check makes sure
    // that the start of the key itself is not in the line.
    EXPECT_NE(lines[0].find(R"("call":"createNADViewBottom","args":["<setting nend_banner_key>","<setting nend_banner_spot>"])"),
              std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("5a757275"), std::string::npos);
    EXPECT_EQ(lines[0].rfind("{\"time\":", 0), 0u);
    // Quotes inside the text are escaped, the Chinese stays as it is, and numbers are written
    // without quotes.
    EXPECT_NE(lines[1].find(R"("args":["贝壳在等你 \"快回来\"",259200,1])"), std::string::npos) << lines[1];
}

TEST_F(DesktopHostTest, NotificationsKeepOneEntryPerTagUntilCancelledOrDue) {
    host.showLocalNotification("come back", 3600, 1);
    host.showLocalNotification("food", 99999999, 2);
    host.showLocalNotification("come back sooner", 0, 1);   // replaces tag 1
    // Three calls leave two entries, because the third reuses tag 1. Its new text is found at
    // index 0.
    ASSERT_EQ(host.notifications().pending().size(), 2u);
    EXPECT_EQ(host.notifications().pending()[0].text, "come back sooner");

    // Capturing starts right before the update, so the notice can only have been printed by it.
    testing::internal::CaptureStdout();
    host.update(0.1);   // tag 1 is due now and shows
    EXPECT_NE(testing::internal::GetCapturedStdout().find("notice: come back sooner"), std::string::npos);
    host.cancelLocalNotification(2);
    host.cancelLocalNotification(2);   // harmless twice
    EXPECT_TRUE(host.notifications().pending().empty());

    std::ifstream saved(dir.file("notifications.json"));
    std::string content((std::istreambuf_iterator<char>(saved)), {});
    // The saved file follows the list in memory: with one notice shown and the other cancelled it
    // holds an empty JSON array.
    EXPECT_EQ(content, "[]\n");
}

TEST_F(DesktopHostTest, GalleryCopiesUnderItsOwnNamesThenAnswersOnTheMainThread) {
    collectSavedImageAnswers();
    // The name has an apostrophe, quotes, a blank and a capital extension. None of it may reach
    // the copy, which is checked below for a "photo-" name ending in ".png".
    host.onSaveImageToPhotos(picture("shot's \"1\".PNG"));
    host.onSaveImageToPhotos(dir.file("missing.png"));
    EXPECT_TRUE(answers.empty()) << "answers come on the main thread's next pass";
    engine::MainThreadQueue::shared().drain();
    // One answer for each request, in the order asked; the missing file gets a failure and not
    // silence.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "success");
    EXPECT_EQ(answers[1].rfind("failure", 0), 0u) << answers[1];

    const auto copies = filesIn("gallery");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].extension(), ".png");
    EXPECT_EQ(copies[0].filename().string().rfind("photo-", 0), 0u);
    // Equal sizes show that the copy was not cut short.
    EXPECT_EQ(fs::file_size(copies[0]), fs::file_size(dir.file("shot's \"1\".PNG")));
}

TEST_F(DesktopHostTest, TheGalleryTakesOnlyPicturesOfTheGamesOwnFolder) {
    collectSavedImageAnswers();
    testsupport::TempDir elsewhere;
    // A real picture, so its content gives no reason to refuse it; what differs from the first
    // case is where it lies.
    testsupport::writePng(elsewhere.file("secret.png"), 4, 4);
    // The link's own path is inside the game's folder but leads outside it, so comparing the
    // path's text alone would let it through.
    fs::create_symlink(elsewhere.file("secret.png"), dir.file("link.png"));
    // After the one good picture come an outside path, a path that starts with the game's folder
    // and climbs out through "..", the link, and a relative path.
    struct Case { std::string path; bool copied; };
    const Case cases[] = {
        {picture("1767225600.png"), true},
        {elsewhere.file("secret.png"), false},
        {dir.file("../") + fs::path(elsewhere.path()).filename().string() + "/secret.png", false},
        {dir.file("link.png"), false},
        {"relative.png", false},
    };
    for (const Case& c : cases) {
        answers.clear();
        host.onSaveImageToPhotos(c.path);
        engine::MainThreadQueue::shared().drain();
        ASSERT_EQ(answers.size(), 1u) << c.path;
        // Compares two booleans, so a wrongly accepted path fails just as a wrongly refused one
        // does.
        EXPECT_EQ(answers[0] == "success", c.copied) << c.path << ": " << answers[0];
    }
    // Counts the files as well as the answers: over all five cases only the first may have left a
    // copy.
    EXPECT_EQ(filesIn("gallery").size(), 1u);
}

TEST_F(DesktopHostTest, BrowserTakesOnlyHttpAndHttpsAddressesAsOneArgument) {
    struct Case { const char* address; bool openable; };
    const Case cases[] = {
        {"https://zururiva.example/rules", true}, {"HTTP://127.0.0.1:8642/x?a=1&b=2", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"-http://x", false},
        {"https://", false}, {"https:///path", false}, {"https://x y", false}, {"https://x\n--help", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::DesktopBrowser::isOpenable(c.address), c.openable) << c.address;

    // Under this setting an opened page makes a trip. Without it the empty list below would prove
    // nothing, since a page opens without one by default.
    setenv("ZURURIVA_DESKTOP_TRIPS", "phone", 1);
    host.onLaunchBrowser("file:///etc/passwd");
    runFor(2);
    EXPECT_TRUE(trips.empty()) << "a refused address opens nothing";
    // The environment belongs to the process, so the setting would otherwise carry over into later
    // tests.
    unsetenv("ZURURIVA_DESKTOP_TRIPS");
}

// A page opens beside the game: no trip, unless the phone's trips are asked for.
TEST_F(DesktopHostTest, APageKeepsThePlayerInTheGameUnlessTripsAreThePhones) {
    struct Case { const char* trips; std::vector<std::string> seen; };
    const Case cases[] = {
        {"", {}},
        {"desktop", {}},
        {"phone", {"background", "foreground"}},
    };
    for (const Case& c : cases) {
        setenv("ZURURIVA_DESKTOP_TRIPS", c.trips, 1);
        trips.clear();
        host.onLaunchBrowser("https://zururiva.example/rules");
        // Asked before any update: under "phone" the player counts as away as soon as the call
        // returns.
        EXPECT_EQ(host.away(), !c.seen.empty()) << c.trips;
        // Long enough for a trip to start and end, so both of its events are in the list when it
        // is compared.
        runFor(2);
        EXPECT_EQ(trips, c.seen) << c.trips;
    }
    unsetenv("ZURURIVA_DESKTOP_TRIPS");
}

TEST_F(DesktopHostTest, APostGoesToTheOutboxAndCountsAsSharedAtOnce) {
    host.sendTweet("看看我的露台 🐚", picture("screenshotForShare.png"));
    EXPECT_FALSE(host.away()) << "the player stays on their screen";
    // drain() returns how many jobs it ran. Exactly one is expected, although no time has passed
    // on the host's clock.
    EXPECT_EQ(engine::MainThreadQueue::shared().drain(), 1);   // cbShare's work, on the main thread's next pass
    runFor(2);
    EXPECT_TRUE(trips.empty());

    const auto files = filesIn("outbox");
    // A post leaves two files, the picture and its message, and the sorted list has the picture
    // first.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].extension(), ".png");
    std::ifstream text(files[1]);
    std::string message((std::istreambuf_iterator<char>(text)), {});
    EXPECT_EQ(message, "看看我的露台 🐚");

    host.onShareFacebook("", dir.file("gone.png"));   // no picture: nothing posted, no share
    runFor(3);
    // An empty queue means that no share was counted for the failed post, and the unchanged file
    // count that nothing of it was written.
    EXPECT_TRUE(engine::MainThreadQueue::shared().empty());
    EXPECT_EQ(filesIn("outbox").size(), 2u);
}

TEST_F(DesktopHostTest, UnderPhoneTripsAPostCountsAsSharedAfterThePlayerIsBack) {
    setenv("ZURURIVA_DESKTOP_TRIPS", "phone", 1);
    host.onShareFacebook("", picture("screenshotForShare.png"));
    EXPECT_TRUE(engine::MainThreadQueue::shared().empty()) << "not shared while the player is still out";
    // A short step, enough to send the player out but not to bring them back.
    host.update(0.1);
    EXPECT_EQ(trips, std::vector<std::string>{"background"});
    EXPECT_TRUE(host.away());
    // Half a second beyond the trip's length, so the return falls within these updates.
    runFor(DesktopHost::kTripSeconds + 0.5);
    EXPECT_EQ(trips, (std::vector<std::string>{"background", "foreground"}));
    // The job that was absent before the trip is there after it: sharing is counted on the return.
    EXPECT_EQ(engine::MainThreadQueue::shared().drain(), 1);   // cbShare's work
    EXPECT_EQ(filesIn("outbox").size(), 2u);
    unsetenv("ZURURIVA_DESKTOP_TRIPS");
}

namespace {

// Records the plugin's callbacks in a list owned by the test and, once an ad is ready, plays the
// player's part by clicking it. One loadTrigger() call thus runs through to the end of the video.
struct VideoWatcher : VideoAdDelegate {
    std::vector<std::string>* order;
    explicit VideoWatcher(std::vector<std::string>* o) : order(o) {}
    void triggerSuccess(const char*, const char* b, const char* c) override {
        order->push_back("triggerSuccess");
        // Registered before the click, so the delegate is in place when the callbacks about the
        // click's outcome come.
        ApppPlayVideoAdSDKPlugin::setLPEventDelegate(this);
        ApppPlayVideoAdSDKPlugin::onTriggerClick("com.zururiva.game.AppActivity", b, c, "ios", "android",
                                                 "ZRTRIGGER003", "ZRTRIGGER004", this);
    }
    void triggerFailure(const char*, const char*) override { order->push_back("triggerFailure"); }
    void conversion(const char*, const char*, const char*) override { order->push_back("conversion"); }
    void closeVideoLP() override { order->push_back("closeVideoLP"); }
    void failVideoLP() override { order->push_back("failVideoLP"); }
};

} // namespace

TEST_F(DesktopHostTest, VideoEndsWithTheOutcomeOfTheSettingAndTheCallbacksItMeans) {
    struct Case { const char* outcome; std::vector<std::string> order; };
    // What tells the outcomes apart: "conversion" comes only after a completed video, a failed one
    // ends in failVideoLP instead of closeVideoLP, and with no fill the player never leaves the
    // game.
    const Case cases[] = {
        {"completed", {"triggerSuccess", "background", "foreground", "conversion", "closeVideoLP"}},
        {"closed", {"triggerSuccess", "background", "foreground", "closeVideoLP"}},
        {"failed", {"triggerSuccess", "background", "foreground", "failVideoLP"}},
        {"nofill", {"triggerFailure"}},
    };
    // The deleter does nothing because the host is a member of the fixture. The usual one would
    // delete an object that was not allocated by itself.
    platform::PlatformServices::useDesktopHost(std::shared_ptr<DesktopHost>(&host, [](DesktopHost*) {}));
    for (const auto& c : cases) {
        setenv("ZURURIVA_DESKTOP_VIDEO_OUTCOME", c.outcome, 1);
        std::vector<std::string> order;
        // Replaces the fixture's handlers, so trips and callbacks land in one list and their order
        // relative to each other can be compared.
        host.setLifecycle([&] { order.push_back("background"); }, [&] { order.push_back("foreground"); });
        VideoWatcher terrace(&order);
        ApppPlayVideoAdSDKPlugin::loadTrigger("ZRTRIGGER001", "ZRTRIGGER002", &terrace);
        // Up to ten seconds of game time, 40 steps of 0.25. The queue is drained before each
        // update so that a callback waiting there can start the next step.
        for (int i = 0; i < 40; ++i) {
            engine::MainThreadQueue::shared().drain();
            host.update(0.25);
        }
        // Runs what the last update may have queued.
        engine::MainThreadQueue::shared().drain();
        EXPECT_EQ(order, c.order) << c.outcome;
        EXPECT_FALSE(host.ads().videoPlaying);
        // The watcher ends with this pass of the loop, so the plugin must let go of its address
        // first.
        ApppPlayVideoAdSDKPlugin::unregisterDelegate(&terrace);
    }
    // Takes the fixture's host out of the shared services before the fixture is destroyed; the
    // shared pointer would not keep it alive.
    platform::PlatformServices::reset();
    unsetenv("ZURURIVA_DESKTOP_VIDEO_OUTCOME");
}

// The logo scene starts on the return from the first conversion's trip: it is made whatever
// the pages do.
TEST_F(DesktopHostTest, FirstConversionTakesThePlayerOutOnceEverUnderEitherTrips) {
    for (const char* setting : {"desktop", "phone"}) {
        setenv("ZURURIVA_DESKTOP_TRIPS", setting, 1);
        // A new folder for each setting, since what a host remembers of the first conversion is
        // found again through its folder.
        testsupport::TempDir install;
        DesktopHost first(install.path());
        std::vector<std::string> seen;
        first.setLifecycle([&] { seen.push_back("background"); }, [&] { seen.push_back("foreground"); });
        first.foxSendConversion("https://conversion.zururiva.invalid/first-launch");
        for (int i = 0; i < 8; ++i) first.update(0.25);
        EXPECT_EQ(seen, (std::vector<std::string>{"background", "foreground"})) << setting;
        // Built on the same folder, so it must learn from there that the conversion was already
        // made. The same two seconds of updates then bring no trip.
        DesktopHost later(install.path());   // the next launch
        std::vector<std::string> laterTrips;
        later.setLifecycle([&] { laterTrips.push_back("background"); }, [&] { laterTrips.push_back("foreground"); });
        later.foxSendConversion("https://conversion.zururiva.invalid/first-launch");
        for (int i = 0; i < 8; ++i) later.update(0.25);
        EXPECT_TRUE(laterTrips.empty()) << setting;
        // The address is logged by the name of its setting, like the banner's key.
        EXPECT_NE(first.log().lines()[0].find("<setting fox_conversion_address>"), std::string::npos);
    }
    unsetenv("ZURURIVA_DESKTOP_TRIPS");
}

// By default the banner and the interstitial are a network with no fill: asked for and logged,
// never shown. The demo stand-ins show them.
TEST_F(DesktopHostTest, BannerAndInterstitialShowOnlyUnderDemoAdsAndAreLoggedEither) {
    struct Case { const char* ads; bool shown; };
    const Case cases[] = {{"", false}, {"none", false}, {"demo", true}};
    for (const Case& c : cases) {
        // Set before the host is built, so that the setting already holds whenever the host reads
        // it.
        setenv("ZURURIVA_DESKTOP_ADS", c.ads, 1);
        testsupport::TempDir folder;
        DesktopHost ads(folder.path());
        ads.nendCreateBannerBottom("k", "s");
        ads.nendCreateInterstitial("k", "s");
        ads.nendHideBanner();
        // Showing follows hiding on purpose: under "demo" the banner has to be visible again at
        // the end.
        ads.nendShowBanner();
        ads.nendShowInterstitial();
        EXPECT_EQ(ads.ads().bannerVisible, c.shown) << c.ads;
        EXPECT_EQ(ads.ads().interstitialVisible, c.shown) << c.ads;
        int logged = 0;
        // A line counts once if it holds either show call. The quotes in the searched text make
        // the whole name match, so "createNADViewBottom" is not counted, and two calls must give
        // two lines even when nothing is shown.
        for (const std::string& line : ads.log().lines())
            logged += line.find("\"showNADView\"") != std::string::npos || line.find("\"showNADInterstitialView\"") != std::string::npos;
        EXPECT_EQ(logged, 2) << c.ads;
    }
    unsetenv("ZURURIVA_DESKTOP_ADS");
}

TEST_F(DesktopHostTest, TextFieldTakesTypedTextOnlyWhileItsKeyboardIsOpen) {
    host.initTextField(100, 900, 400, 80, "");
    // Text set by the game is taken while the field is hidden, unlike the typing on the next line.
    host.setTextFieldString("abc\n\n");
    host.textField().type("x");   // hidden: no keyboard yet
    host.setTextFieldVisible(true);
    host.textField().type("你好🐚");
    // The shell takes four bytes in UTF-8; removing only the last would leave a broken character
    // behind.
    host.textField().backspace();   // the shell goes whole, not one byte of it
    std::string text;
    host.getTextFieldString(text);
    EXPECT_EQ(text, "abc\n\n你好");
    // Closing the keyboard keeps the text but ends typing, so "late" must not appear in the second
    // reading.
    host.deleteKeyboard();
    host.textField().type("late");
    host.getTextFieldString(text);
    EXPECT_EQ(text, "abc\n\n你好");
}
