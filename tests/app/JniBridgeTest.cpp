// The JNI layer against a real JVM: every call reaches the Java host class with its exact
// signature and arguments, texts cross intact, and failures on the Java side cost nothing.

#include "JavaVm.h"

#include "app/ExternalAdManager.h"
#include "app/NativeEntries.h"
#include "data/UserStatusDAO.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/CustomListener.h"
#include "engine/events/Event.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/CommonNativeBridge.h"
#include "platform/FoxPlugin.h"
#include "platform/GoogleAnalyticsTracker.h"
#include "platform/GrowthPush.h"
#include "platform/JniActivityHost.h"
#include "platform/JniPluginHost.h"
#include "platform/NativeLauncher.h"
#include "platform/NendModule.h"
#include "platform/PlatformServices.h"

#include "support/GameStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

using testsupport::JavaVm;

namespace {

const char* kActivity = "com/zururiva/game/AppActivity";

// Each test makes a call on the C++ side and then compares what the Java recorder noted with the
// expected entries, or has Java call in and looks at the effect after draining the main thread
// queue.
class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vm().started());
        // The hosts the library installs when Java loads it (JNI_OnLoad, once per process); the
        // test main forgets the platform's hosts after every test.
        platform::PlatformServices::install(std::make_shared<platform::JniActivityHost>(),
                                            std::make_shared<platform::JniPluginHost>());
        // The lists are compared whole, so a single entry left from starting the JVM or installing
        // the hosts would fail a test. The same goes for tasks still waiting in the queue.
        vm().takeCalls();
        engine::MainThreadQueue::shared().clear();
    }
    // A value-initialised jvalue is all zero, so Java receives a null text that names no method to
    // throw in.
    void TearDown() override { vm().call("com/zururiva/game/HostRecorder", "throwIn", "(Ljava/lang/String;)V", {jvalue{}}); }
    JavaVm& vm() { return JavaVm::shared(); }
    void throwIn(const std::string& method) { vm().callWithText("com/zururiva/game/HostRecorder", "throwIn", method); }
};

// One call and the entry it should leave: the Java method's name followed by its arguments, joined
// with bars.
struct Case {
    const char* what;
    std::function<void()> call;
    const char* recorded;
};

} // namespace

TEST_F(JniBridge, EveryActivityMethodIsCalledWithItsSignatureAndArguments) {
    // Most arguments pass through as given, with trailing line breaks kept and an empty text
    // showing as nothing between two bars. The text field's y is the exception: 136 goes in and
    // 1000.0 is recorded, while x, width and height stay the same.
    const Case cases[] = {
        {"reminder",
         [] { platform::PlatformServices::activity().showLocalNotification("贝壳在等你", 259200, 1); },
         "showLocalNotification|贝壳在等你|259200|1"},
        {"cancel reminder", [] { CommonNativeBridge::cancelLocalNotification(CommonNativeBridge::kTagFood); },
         "cancelLocalNotification|2"},
        {"indicator", [] { CommonNativeBridge::showIndicator("摄影中"); }, "onShowIndicator|摄影中"},
        {"indicator gone", [] { CommonNativeBridge::removeIndicator(); }, "onRemoveIndicator"},
        {"message box", [] { CommonNativeBridge::showMessageBox("保存失败", "再试一次"); }, "showMessageBox|保存失败|再试一次"},
        {"gallery", [] { CommonNativeBridge::saveImage("/data/photo 1.png"); }, "onSaveImageToPhotos|/data/photo 1.png"},
        {"screen view", [] { GoogleAnalyticsTracker::sendScreen("TerraceScene"); }, "sendScreen|TerraceScene"},
        {"browser", [] { NativeLauncher::launchBrowser("https://example.org/rules"); },
         "onLaunchBrowser|https://example.org/rules"},
        {"text field, y from the top", [] { NativeLauncher::initTextField(10.5f, 136.0f, 300.0f, 80.0f, "hi"); },
         "initTextField|10.5|1000.0|300.0|80.0|hi"},
        {"field text", [] { NativeLauncher::setTextFieldString("abc\n\n"); }, "setTextFieldString|abc\n\n"},
        {"field shown", [] { NativeLauncher::setTextFieldVisible(true); }, "setTextFieldVisible|true"},
        {"field hidden", [] { NativeLauncher::setTextFieldVisible(false); }, "setTextFieldVisible|false"},
        {"field read", [] { NativeLauncher::getTextFieldString(); }, "getTextFieldString"},
        {"keyboard", [] { NativeLauncher::deleteKeyboard(); }, "deleteKeyboard"},
        {"tweet", [] { NativeLauncher::sendTweet("看看我的露台", "/w/share.png"); }, "sendTweet|看看我的露台|/w/share.png"},
        {"facebook", [] { NativeLauncher::onShareFacebook("", "/w/share.png"); }, "onShareFacebook||/w/share.png"},
    };
    for (const auto& c : cases) {
        c.call();
        // Taking the calls also empties the record, so each case sees just its own. Comparing with
        // a list of one entry fails on a missing call, a wrong argument and a repeated or
        // additional call alike.
        EXPECT_EQ(vm().takeCalls(), std::vector<std::string>{c.recorded}) << c.what;
    }
}

TEST_F(JniBridge, TextsCrossAsUtf16SoEveryCharacterArrivesIntact) {
    // The shell, the crab and the clef lie outside the basic plane: four bytes each in UTF-8, a
    // surrogate pair in UTF-16. JNI's own UTF functions use a modified UTF-8 that writes such
    // characters as two three-byte groups, so passing standard UTF-8 through them would damage
    // exactly these.
    const std::string text = "贝壳🐚 and 🦀, ü, 𝄞";
    NativeLauncher::setTextFieldString(text.c_str());
    EXPECT_EQ(vm().takeCalls(), std::vector<std::string>{"setTextFieldString|" + text});

    // The other direction: Java holds the text and the launcher reads it back.
    vm().callWithText(kActivity, "typeIntoTextField", "玩家写的 😀");
    EXPECT_EQ(NativeLauncher::getTextFieldString(), "玩家写的 😀");
}

TEST_F(JniBridge, NullAndJavaExceptionsGiveEmptyResultsAndLeaveNothingPending) {
    // Text is typed first so that the empty result can only come from the null, not from a field
    // that was empty anyway. The exception case below types it again for the same reason.
    vm().callWithText(kActivity, "typeIntoTextField", "kept");
    vm().call(kActivity, "makeTextFieldNull", "()V");
    EXPECT_EQ(NativeLauncher::getTextFieldString(), "");

    vm().callWithText(kActivity, "typeIntoTextField", "kept");
    throwIn("getTextFieldString");
    EXPECT_EQ(NativeLauncher::getTextFieldString(), "");
    // With an exception pending, most further JNI calls are not allowed, so the library has to
    // clear it before returning to its caller.
    EXPECT_FALSE(vm().env()->ExceptionCheck());

    // A failing call counts as a missing method, with the share operations' own messages.
    throwIn("sendTweet");
    // The failure shows up as a line on standard output, so the output is captured around the
    // call. The Facebook message says postFacebook although the Java method is onShareFacebook.
    testing::internal::CaptureStdout();
    NativeLauncher::sendTweet("a", "b");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("sendTweet is invalid"), std::string::npos);
    throwIn("onShareFacebook");
    testing::internal::CaptureStdout();
    NativeLauncher::onShareFacebook("a", "b");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("postFacebook is invalid"), std::string::npos);

    // A wrapper class that is not there: nothing happens, nothing is left pending.
    setenv("ZURURIVA_JNI_CLASS_PUSH", "com/zururiva/game/plugin/NoSuchPlugin", 1);
    // The variable points the push wrapper at a class that does not exist, so the failure comes
    // from looking up the class rather than from the method. It is unset straight after this one
    // call.
    GrowthPush::trackEvent("Launch");
    unsetenv("ZURURIVA_JNI_CLASS_PUSH");
    EXPECT_FALSE(vm().env()->ExceptionCheck());

    // The next call goes through as if nothing had happened.
    throwIn("");
    // Drops whatever the failing calls above left in the record, so the comparison sees the screen
    // call alone.
    vm().takeCalls();
    GoogleAnalyticsTracker::sendScreen("ShopScene");
    EXPECT_EQ(vm().takeCalls(), std::vector<std::string>{"sendScreen|ShopScene"});
}

TEST_F(JniBridge, PluginCallsReachTheWrapperClassesNamedBySettings) {
    // Loading creates the banner and the interstitial, sets the portrait form, and then hides both
    // again. The list comparison fixes this order as well as the arguments.
    ExternalAdManager::getInstance()->allLoad();
    EXPECT_EQ(vm().takeCalls(), (std::vector<std::string>{
                                    "createNADViewBottom|5a7572757269766162616e6e65726b6579303031|482101",
                                    "createNADInterstitial|5a75727572697661696e7465727374697469616c|482102",
                                    "setInterstitialPortrait", "hideNADView", "dismissNADInterstitialView"}));
    ExternalAdManager::getInstance()->showKabeAd();
    // The two adjacent literals are joined by the compiler, so this is one entry with four
    // arguments.
    EXPECT_EQ(vm().takeCalls(), std::vector<std::string>{"show|com.zururiva.game.AppActivity|ZRWALL0000000001|"
                                                         "ZRWALLKEY0000001|UIInterfaceOrientationPortrait"});

    FoxPlugin::sendConversion("https://t.example/c");
    FoxPlugin::sendStartSession();
    FoxPlugin::sendLtv("4821");
    GrowthPush::initialize("4821", "ZururivaGrowthPushCredential0001", 2, true);
    GrowthPush::registerDeviceToken("482100000001");
    GrowthPush::trackEvent("Launch");
    GrowthPush::setDeviceTags();
    GrowthPush::clearBadge();
    // Eight calls are taken at once, which also shows that they arrive in the order they were
    // made. The number 2 and the flag true cross as their own types and are recorded as text.
    EXPECT_EQ(vm().takeCalls(),
              (std::vector<std::string>{"sendConversion|https://t.example/c", "sendStartSession", "sendLtv|4821",
                                        "initialize|4821|ZururivaGrowthPushCredential0001|2|true",
                                        "registerDeviceToken|482100000001", "trackEvent|Launch", "setDeviceTags",
                                        "clearBadge"}));
}

namespace {

// Keeps a line for each result it is given and the thread that delivered the latest one, so a test
// can check both what arrived and where it ran. A conversion is noted with its first text alone.
struct Receiver : VideoAdDelegate {
    std::vector<std::string> got;
    std::thread::id thread;
    void initSuccess() override { note("initSuccess"); }
    void prepareAdSuccess() override { note("prepareAdSuccess"); }
    void triggerSuccess(const char* a, const char* b, const char* c) override {
        note(std::string("triggerSuccess|") + a + "|" + b + "|" + c);
    }
    void conversion(const char* a, const char* b, const char* c) override { note(std::string("conversion|") + a); }
    void closeVideoLP() override { note("closeVideoLP"); }
    void note(const std::string& s) {
        got.push_back(s);
        thread = std::this_thread::get_id();
    }
};

} // namespace

TEST_F(JniBridge, VideoResultsFromAJavaThreadReachTheirReceiverOnTheMainThreadOnly) {
    // Two receivers, to tell apart who gets what: app is registered when the SDK is initialised,
    // terrace for the triggers and for the prepare results.
    Receiver app, terrace;
    ApppPlayVideoAdSDKPlugin::initVideoAd("com.zururiva.game.AppActivity", "ZRVIDEO000000001", "ZRVIDEOKEY000001", &app);
    ApppPlayVideoAdSDKPlugin::loadTrigger("ZRTRIGGER001", "ZRTRIGGER002", &terrace);
    ApppPlayVideoAdSDKPlugin::prepareAdDelegate(&terrace);
    EXPECT_EQ(vm().takeCalls(), (std::vector<std::string>{
                                    "initVideoAd|com.zururiva.game.AppActivity|ZRVIDEO000000001|ZRVIDEOKEY000001",
                                    "loadTrigger|ZRTRIGGER001|ZRTRIGGER002", "prepareAd"}));

    // Sends one event in from a Java thread. The drain that follows does not wait for that thread,
    // so the event has to be in the queue by the time this returns.
    auto fire = [&](const char* event, const char* a) {
        jvalue v[4];
        v[0].l = platform::JniCaller::toJava(vm().env(), event);
        v[1].l = platform::JniCaller::toJava(vm().env(), a);
        v[2].l = nullptr;   // null texts arrive as ""
        v[3].l = nullptr;
        vm().call("com/zururiva/game/plugin/VideoAdPlugin", "fireFromThread",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {v[0], v[1], v[2], v[3]});
    };
    fire("triggerSuccess", "house");
    EXPECT_TRUE(terrace.got.empty()) << "nothing runs before the main thread drains the queue";
    engine::MainThreadQueue::shared().drain();
    // The first text is house and the two nulls became empty texts, hence the two bars at the end.
    EXPECT_EQ(terrace.got, std::vector<std::string>{"triggerSuccess|house||"});
    EXPECT_EQ(terrace.thread, std::this_thread::get_id());

    // The terrace goes away: its late results are dropped, prepare results go to the app object.
    ApppPlayVideoAdSDKPlugin::unregisterDelegate(&terrace);
    terrace.got.clear();
    fire("triggerSuccess", "late");
    fire("prepareAdSuccess", "");
    engine::MainThreadQueue::shared().drain();
    EXPECT_TRUE(terrace.got.empty());
    EXPECT_EQ(app.got, std::vector<std::string>{"prepareAdSuccess"});
    // Both receivers are locals of this test and were registered by pointer, so the plugin has to
    // let go of them before they are destroyed.
    ApppPlayVideoAdSDKPlugin::reset();
}

TEST_F(JniBridge, AFinishedShareMakesTheTodaysPresentAvailableOnTheMainThreadOnly) {
    // The share callback ends in a write to userStatus, so a started store is needed even though
    // nothing is bought or placed here.
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    auto& queue = engine::MainThreadQueue::shared();
    vm().call(kActivity, "cbShareFromThread", "()V");
    EXPECT_EQ(store.value("select is_shared_today from userStatus"), "0") << "nothing before the queue runs";
    queue.drain();
    EXPECT_EQ(store.value("select is_shared_today from userStatus"), "1");

    // Collected today (2): a second share does not bring it back.
    UserStatusDAO::getInstance()->updateData("is_shared_today = 2", "id = 1");
    vm().call(kActivity, "cbShare", "()V");
    queue.drain();
    EXPECT_EQ(store.value("select is_shared_today from userStatus"), "2");
}

TEST_F(JniBridge, AFinishedGallerySaveDispatchesItsResultTextAlsoForNull) {
    std::vector<std::string> results;
    // The event carries its text as a plain char pointer. Storing it as a std::string copies it,
    // so the list stays valid after the dispatch is over.
    engine::CustomListener* listener = engine::SceneRunner::shared().events().addCustomListener(
        NativeEntries::kSavedImageEvent,
        [&](engine::CustomEvent* e) { results.push_back(static_cast<const char*>(e->getUserData())); });
    // One call comes from a Java thread and two from this one. The list is still empty before the
    // drain, so calls made on the main thread are queued too, and the results then come out in the
    // order of the calls.
    vm().callWithText(kActivity, "savedImageFromThread", "success");
    vm().callWithNull(kActivity, "savedImage");
    vm().callWithText(kActivity, "savedImage", "存储空间不足 💾");
    EXPECT_TRUE(results.empty());
    engine::MainThreadQueue::shared().drain();
    EXPECT_EQ(results, (std::vector<std::string>{"success", "", "存储空间不足 💾"}));
    engine::SceneRunner::shared().events().removeListener(listener);   // it writes into this test's list
}
