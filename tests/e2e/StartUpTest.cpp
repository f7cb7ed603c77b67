// Whole-game start-up, from the very first launch (the tracker's trip out of the app) through
// the logo scene's master-data download to the terrace.

#include "GameSession.h"

#include "app/LogoScene.h"
#include "app/StoreFailure.h"
#include "base/Settings.h"
#include "data/Database.h"
#include "data/GameTables.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using testsupport::GameSession;

namespace {

// Compares whole entries, so a call logged with anything after its name is not matched; callLines
// is what gives access to the text of such lines.
bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace

// The launch itself leaves no scene; one frame sends the player out, and further frames alone
// bring them back, since the test never signals the return. The order of the checks follows that
// path: no scene, away, logo, tutorial.
TEST(StartUp, FirstLaunchWaitsForTheReturnThenShowsTheLogoAndReachesTheTerraceTutorial) {
    GameSession game;
    ASSERT_TRUE(game.launch());
    EXPECT_EQ(game.scene(), nullptr) << "no scene before the player comes back";
    EXPECT_TRUE(has(game.calls(), "sendConversion"));

    // The tracker's trip: out (nothing planned, nothing scheduled), then back to the logo.
    game.frame();
    EXPECT_TRUE(game.host->away());
    // Planning the toys' schedule or a reminder during the trip would act on a game the player has
    // not yet seen, so both must still be untouched here.
    EXPECT_EQ(game.count("select count(*) from userSchedule"), 0);
    EXPECT_FALSE(has(game.calls(), "showLocalNotification"));
    ASSERT_TRUE(game.runUntil([&] { return game.scene() != nullptr; }));
    EXPECT_EQ(game.scene()->getTag(), LogoScene::kSceneTag);
    // The node is looked up by tag 1 in the scene's first child, not in the scene itself; the name
    // check below then proves that the tag belongs to the background.
    engine::Node* loading = game.scene()->getChildren().front()->getChildByTag(1);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getName(), "sceneBackground");
    EXPECT_EQ(loading->getLocalZOrder(), 1);
    // The default is false, so a missing flag fails here just as a false one does: the return from
    // the trip must have stored it before the logo shows.
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey("foxFlag", false));

    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TutorialTerraceScene"; }));
    EXPECT_GT(ToyDAO::getInstance()->countAllData(), 0) << "the master data was imported";
    EXPECT_NE(game.callLines("sendScreen").back().find("TutorialTerraceScene"), std::string::npos);
    EXPECT_FALSE(has(game.calls(), "showLocalNotification"));
}

TEST(StartUp, LaterLaunchesShowTheLogoAtOnceAndThePlayersTerraceAfterTheTutorial) {
    GameSession game;
    // The store is opened before the launch because the tutorial flag is written through the DAO,
    // which needs the tables to exist.
    ASSERT_TRUE(game.store.start().ok());
    UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialTerraceEnd);
    // Both traces of an earlier first launch are set up, the stored flag and the install marker,
    // so this launch has no trip to wait for and must have its scene as soon as launch returns.
    engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
    game.markInstalled();

    ASSERT_TRUE(game.launch());
    ASSERT_NE(game.scene(), nullptr);
    EXPECT_EQ(game.scene()->getTag(), LogoScene::kSceneTag);
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TerraceScene"; }));
    // Taken once the terrace is reached, so the log covers the logo as well; the order is checked
    // for its beginning only, and later calls are looked up wherever they stand.
    const auto calls = game.calls();
    // Launch: plug-ins in their order, reminders cancelled, ads loaded by the logo.
    const std::vector<std::string> expected = {"initVideoAd", "sendConversion", "sendStartSession",
                                               "GrowthPush::initialize", "registerDeviceToken", "trackEvent",
                                               "setDeviceTags", "clearBadge", "cancelLocalNotification",
                                               "cancelLocalNotification", "createNADViewBottom"};
    // This must stop the test when the log is short: the next line builds a range of 11 entries
    // from the beginning, which would run past the end of a shorter log.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
    EXPECT_FALSE(game.host->away()) << "the tracker takes the player out on the first launch only";
    EXPECT_TRUE(has(calls, "prepareAdDelegate")) << "the video plug-in's initSuccess asks for the prepare results";
}

// A new player whose server does not answer (nobody listens on its port) plays at once on the
// master documents shipped with the game: the logo, then the tutorial's consent page.
TEST(StartUp, OfflineWithNoMasterDataTheShippedDocumentsAreImportedAndTheTutorialStarts) {
    GameSession game;
    const std::string address = "http://127.0.0.1:" + std::to_string(testsupport::MasterServer::unusedPort());
    // The addresses have to be in place before the launch, and the last argument 1 replaces any
    // value already set.
    setenv("ZURURIVA_MASTER_HOST", address.c_str(), 1);
    setenv("ZURURIVA_CONTENT_HOST", address.c_str(), 1);
    engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
    game.markInstalled();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(game.launch());

    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TutorialTerraceScene"; }));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("zururiva: the master-data server did not answer: playing on the shipped master data ("),
              std::string::npos) << errors;
    // The same table is counted twice, by a query of the test and by the game's DAO, so the rows
    // must be in the store and visible to the game alike.
    EXPECT_EQ(game.count("select count(*) from toy"), ToyDAO::getInstance()->countAllData());
    EXPECT_GT(game.count("select count(*) from toy"), 0);
    // Shipped documents are recorded under version '0', whereas an import from a server leaves
    // '1.0.0', as the next test shows.
    EXPECT_EQ(game.count("select count(*) from master where version = '0'"), 1) << "the first server that answers is asked for its documents";
    // The screen's name is reported before the consent page need be there, so the button gets a
    // wait of its own.
    ASSERT_TRUE(game.runUntil([&] { return game.scene()->findDescendant("button_Consent") != nullptr; }));
}

// A server that answers, but with an error, while nothing is stored: the logo says so and asks
// again until the documents are there.
TEST(StartUp, OfflineWithNoMasterDataAServerAnsweringWithAnErrorIsAskedAgainUntilItServes) {
    GameSession game;
    // Declared before the server that serves it, so the folder is destroyed after the server.
    testsupport::TempDir documents;   // served empty first: every document is a 404
    testsupport::MasterServer server(documents.path());
    ASSERT_TRUE(server.running());
    setenv("ZURURIVA_MASTER_HOST", server.url().c_str(), 1);
    setenv("ZURURIVA_CONTENT_HOST", server.url().c_str(), 1);
    engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
    game.markInstalled();
    ASSERT_TRUE(game.launch());

    // There may be no scene yet, and a message node that exists but is hidden does not count as
    // telling the player.
    auto offline = [&] {
        engine::Node* message = game.scene() ? game.scene()->findDescendant("offline") : nullptr;
        return message && message->isVisibleInTree();
    };
    ASSERT_TRUE(game.runUntil(offline));
    EXPECT_EQ(game.screen(), "LogoScene");
    EXPECT_EQ(game.count("select count(*) from toy"), 0);

    // The documents appear in the folder of the server already running, with no restart and no new
    // launch, so only a repeated request by the logo can find them.
    std::filesystem::copy(testsupport::MasterServer::shippedDocuments(), documents.path(),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TutorialTerraceScene"; }, 30));
    EXPECT_GT(game.count("select count(*) from toy"), 0);
    EXPECT_EQ(game.count("select count(*) from master where version = '1.0.0'"), 1);
}

TEST(StartUp, AStoreTheKeyDoesNotOpenStopsTheLaunchAndIsLeftAsItWas) {
    GameSession game;
    ASSERT_TRUE(game.store.start().ok());
    // Closing the connection makes the launch open the file itself with the other key, and lets
    // the time and size below describe a file nobody is still writing.
    Database::getInstance().close();
    const auto before = std::filesystem::last_write_time(game.store.dbPath());
    const auto size = std::filesystem::file_size(game.store.dbPath());
    setenv("ZURURIVA_DB_KEY", "AnotherKey000000000000000000000000000000", 1);
    Settings::getInstance().reload();

    testing::internal::CaptureStderr();
    EXPECT_FALSE(game.launch());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the game data cannot be opened"), std::string::npos);
    EXPECT_EQ(game.scene(), nullptr);
    EXPECT_EQ(std::filesystem::file_size(game.store.dbPath()), size);
    // The size alone would miss a rewrite of equal length; the modification time catches that.
    EXPECT_EQ(std::filesystem::last_write_time(game.store.dbPath()), before);
}

// Every way the store cannot open tells the player in the message box, in Chinese and without
// a path or a key, and names the cause on the error stream; the file is left as it was.
TEST(StartUp, AStoreThatCannotOpenIsToldInTheMessageBoxAndOnTheErrorStream) {
    struct Case {
        const char* what;
        std::function<void(GameSession&)> spoil;   // on a started store, its connection closed
        const char* errorLine;                      // on the error stream
        // Three of the cases keep this default; only the newer file names another outcome.
        StoreStatus::Outcome outcome = StoreStatus::Outcome::kCannotOpen;   // which box
    };
    const Case cases[] = {
        {"a wrong key", [](GameSession&) {
             setenv("ZURURIVA_DB_KEY", "AnotherKey000000000000000000000000000000", 1);
             Settings::getInstance().reload();
         }, "cannot be read with the configured key"},
        {"a damaged file", [](GameSession& g) {
             std::string bytes = testsupport::readFile(g.store.dbPath());
             // Flips bits in bytes 100, 107, 114 and so on, keeping the length and the first 100
             // bytes. XOR with a nonzero value changes each byte it touches; a 4096-byte file
             // would get 571 changed bytes.
             for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
             std::ofstream(g.store.dbPath(), std::ios::binary | std::ios::trunc) << bytes;
         }, "cannot be read with the configured key, or it is damaged"},
        {"a missing player table", [](GameSession& g) { g.store.query("drop table userShell"); },
         "misses the player table userShell"},
        {"a file of a newer version", [](GameSession& g) {
             // One above the version this build knows is the smallest step that counts as newer.
             g.store.query("PRAGMA user_version = " + std::to_string(GameTables::kSchemaVersion + 1));
         }, "written by a newer version of the game", StoreStatus::Outcome::kNewerFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession game;
        ASSERT_TRUE(game.store.start().ok());
        c.spoil(game);
        // Closed after the spoiling and before the bytes are read, so `before` holds the spoiled
        // file and the launch has to open it afresh.
        Database::getInstance().close();
        const std::string before = testsupport::readFile(game.store.dbPath());

        testing::internal::CaptureStderr();
        EXPECT_FALSE(game.launch());
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("the game data cannot be opened"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.errorLine), std::string::npos) << errors;
        const platform::DesktopHost::Message* box = game.host->messageBox();
        ASSERT_NE(box, nullptr) << "the player is told";
        const StoreStatus status{c.outcome, 1, ""};
        EXPECT_EQ(box->title, StoreFailure::title(status));
        EXPECT_EQ(box->message, StoreFailure::message(status));
        // Both sides are yes-or-no answers: for the newer file the text must differ from that of a
        // default status, and for the three other cases it must be the same.
        EXPECT_EQ(box->message != StoreFailure::message(StoreStatus{}), c.outcome == StoreStatus::Outcome::kNewerFile)
            << "a newer file asks for the newer game instead of room on the disk";
        EXPECT_EQ(box->message.find('/'), std::string::npos) << "no path";
        EXPECT_EQ(box->message.find(testsupport::kTestDbKey), std::string::npos) << "no key";
        EXPECT_EQ(game.scene(), nullptr);
        // Whatever the refused launch still holds open is let go first, so the comparison sees the
        // file in its final state.
        Database::getInstance().close();
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
        EXPECT_TRUE(testsupport::readFile(game.store.dbPath()) == before) << "the file is left as it was";
        // The environment outlives the session, so the first case's key is removed before the next
        // case starts its store.
        unsetenv("ZURURIVA_DB_KEY");
    }
}
