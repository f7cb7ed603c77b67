// The start-up chain over real HTTP against zururiva-master: version document, master data
// document, import, parameter record, and the hand-over to the rest of start-up.

#include "data/ApiAccessor.h"
#include "data/GameTables.h"
#include "data/MasterDAO.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "simulation/DataManager.h"

#include "support/DrainUntil.h"
#include "support/GameStore.h"
#include "support/MasterDocument.h"
#include "support/MasterServer.h"
#include "support/SilentServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// What ships with the game, as a start from the build folder finds it (res/, masterdata/).
const std::string kShippedRoot = ZURURIVA_BINARY_DIR;

// Holds a single entry. The chain accepts it because these tests run as version 1.0.0, and its
// master_data_version "9" is the value looked for in the table `master` once the version row has
// been stored.
const char* const kVersions =
    R"({"master":[{"id":"1","version":"1.0.0","request_mode":"0","force_update_flag":"0","master_data_version":"9"}]})";

// A folder of documents with the given texts; an empty optional leaves the file out.
struct DocumentFolder {
    // A null pointer and an empty text are different cases: null writes no file, so the server
    // answers 404, while "" still creates a file and gives an empty body.
    DocumentFolder(const char* versions, const char* masterData) {
        std::filesystem::create_directories(dir.path() + "/json");
        std::filesystem::create_directories(dir.path() + "/static");
        if (versions) std::ofstream(dir.file("json/game-master.json")) << versions;
        if (masterData) std::ofstream(dir.file("static/setting-master.json")) << masterData;
    }
    // The server reads from this folder, so the tests declare the DocumentFolder before its
    // MasterServer, and the server is destroyed first.
    testsupport::TempDir dir;
};

// Runs the whole chain against local servers. DataManager reports the end through one of two
// callbacks, both of which write `outcome`, and start() runs the main loop until that text is no
// longer empty.
class MasterChain : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.start().ok());
        DataManager* manager = DataManager::getInstance();
        // The callbacks sit in a singleton but capture this fixture, so they are set again for
        // each test. The flag tells whether the version document was usable; a failed import after
        // it still reports "downloaded" if older data is stored.
        manager->masterDataReady = [this](bool downloaded) { outcome = downloaded ? "downloaded" : "stored"; };
        manager->masterDataMissing = [this] { outcome = "missing"; };
    }

    void useHosts(const std::string& master, const std::string& content) {
        // The last argument 1 replaces an earlier value. The environment outlives a test, so each
        // test names its hosts before calling start().
        setenv("ZURURIVA_MASTER_HOST", master.c_str(), 1);
        setenv("ZURURIVA_CONTENT_HOST", content.c_str(), 1);
    }

    // What the first scene does on entry, then the main loop until the chain has ended.
    std::string start() {
        // The wait below ends as soon as `outcome` holds text, so a word left by an earlier start
        // would end it at once and be returned as the new result.
        outcome.clear();
        delete MasterDAO::getInstance();   // a new start decides afresh
        MasterDAO::getInstance()->initParam();
        MasterDAO::getInstance()->getAllDBData();
        // This only begins the chain. The answer goes to setInitialMasterData, which carries on
        // from there, so the result is known only after the loop below.
        ApiAccessor::getInstance()->getMasterJson(
            ApiAccessor::versionDocumentUrl().c_str(), engine::HttpRequest::Method::Get, nullptr,
            [](engine::HttpClient* c, engine::HttpResponse* r) { DataManager::getInstance()->setInitialMasterData(c, r); });
        testsupport::drainUntil([this] { return !outcome.empty(); });
        return outcome;
    }

    // A fingerprint of the master tables in one query (one key derivation).
    std::string masterTables() {
        // Each table adds its row count and the sum of its ids: ids 1 to 3 give "3:6.0;". total()
        // returns 0.0 for an empty table where sum() would return NULL and turn the whole joined
        // text into NULL.
        std::string sql = "select ''";
        for (const char* t : {"toy", "food", "blubby", "expandion", "treasure", "parameter", "userBlubby"}) {
            sql += std::string(" || (select count(*) || ':' || total(id) || ';' from ") + t + ")";
        }
        // The toy names reveal a rebuild that kept the same ids. group_concat is NULL without
        // rows, so this needs a filled `toy` table.
        return store.value(sql + " || (select group_concat(name) from toy)");
    }

    testsupport::GameStore store;
    std::string outcome;
};

} // namespace

TEST_F(MasterChain, FirstStartDownloadsImportsAndBuildsTheRecord) {
    testsupport::MasterServer server;
    ASSERT_TRUE(server.running());
    // The content host ends in a slash here and has none in the other tests; the document must be
    // found either way.
    useHosts(server.url(), server.url() + "/");
    EXPECT_EQ(start(), "downloaded");

    testsupport::MasterDocument doc;
    EXPECT_EQ(store.value("select count(*) from blubby"), std::to_string(doc.rows("blubby").size()));
    // The document has no player tables. These rows are made by the import, one for each treasure.
    EXPECT_EQ(store.value("select count(*) from userTreasure"), std::to_string(doc.rows("treasure").size()));
    EXPECT_EQ(store.value("select version from master where id = 1"), "1.0.0");
    EXPECT_EQ(ParameterDAO::getInstance()->params.pushInterval, 3 * 86400);
    EXPECT_EQ(ParameterDAO::getInstance()->params.twitter_text, doc.get("parameter", 0, "param_twitter_text"));
    EXPECT_TRUE(MasterDAO::getInstance()->isNeedDiplayAd());

    // The next start finds the same version stored and fetches the document again.
    EXPECT_EQ(start(), "downloaded");
}

TEST_F(MasterChain, AnUnusableVersionDocumentPlaysOnWithTheStoredData) {
    {
        testsupport::MasterServer server;
        useHosts(server.url(), server.url());
        ASSERT_EQ(start(), "downloaded");
    }
    // Taken once, before the loop, so a change left behind by one case also shows in the cases
    // after it.
    const std::string stored = masterTables();
    const std::string storedVersion = store.value("select * from master");

    struct Case {
        const char* story;
        const char* versions;   // nullptr: no file (404)
    };
    // The last two cases are well-formed JSON: one lists only version 0.1, the other has
    // request_mode as the number 0 where the usable document has the string "0".
    const Case cases[] = {
        {"404", nullptr},
        {"an empty body", ""},
        {"a syntax error", "{\"master\": [ {\"id\": "},
        {"no master array", "{\"master\": {}}"},
        {"no entry for this version", R"({"master":[{"id":"1","version":"0.1","request_mode":"0","force_update_flag":"1","master_data_version":"1"}]})"},
        {"a number instead of a string", R"({"master":[{"id":"1","version":"1.0.0","request_mode":0,"force_update_flag":"1","master_data_version":"1"}]})"},
    };
    for (const auto& c : cases) {
        // No case has a master data file. A start that went past the version document would get a
        // 404 there and report "downloaded", so "stored" proves that the chain stopped at the
        // first step.
        DocumentFolder folder(c.versions, nullptr);
        testsupport::MasterServer server(folder.dir.path());
        useHosts(server.url(), server.url());
        testing::internal::CaptureStderr();
        EXPECT_EQ(start(), "stored") << c.story;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("version document"), std::string::npos) << c.story;
        EXPECT_EQ(masterTables(), stored) << c.story;
        EXPECT_EQ(store.value("select * from master"), storedVersion) << c.story;
        EXPECT_EQ(ParameterDAO::getInstance()->params.pushInterval, 3 * 86400) << c.story;
    }

    // Nobody listening, and a server that takes the connection and never answers.
    useHosts("http://127.0.0.1:" + std::to_string(testsupport::SilentServer::closedPort()), "");
    EXPECT_EQ(start(), "stored");
    testsupport::SilentServer silent;
    // The silent server never answers, so only the time limit can end this start.
    engine::HttpClient::shared().setTotalTimeoutMs(300);
    useHosts(silent.url(), silent.url());
    EXPECT_EQ(start(), "stored");
    EXPECT_EQ(masterTables(), stored);
}

TEST_F(MasterChain, AFailedMasterDataDownloadRunsTheTailOnTheStoredData) {
    {
        testsupport::MasterServer server;
        useHosts(server.url(), server.url());
        ASSERT_EQ(start(), "downloaded");
    }
    const std::string stored = masterTables();
    const std::string storedVersion = store.value("select * from master");
    testsupport::MasterDocument withPlayerTable;
    withPlayerTable.tables()["userStatus"] = picojson::value(picojson::array());
    const std::string refusedText = withPlayerTable.text();
    // Story: an empty toy table replaced the 28 toys, and the logo scene retried for ever.
    testsupport::MasterDocument noToys;
    noToys.rows("toy").clear();
    const std::string noToysText = noToys.text();
    // Story: a price beyond an int was stored and shown in full, and buying charged 10 shells.
    testsupport::MasterDocument hugePrice;
    hugePrice.set("toy", 3, "price", "4294967306");
    const std::string hugePriceText = hugePrice.text();

    struct Case {
        const char* story;
        const char* masterData;
    };
    const Case cases[] = {
        {"404", nullptr},
        {"an empty body", ""},
        {"a syntax error", "{\"toy\": [ {\"id\": \"1\""},
        {"the wrong shape", "{\"toy\": {\"id\": \"1\"}}"},
        {"a player table named", refusedText.c_str()},
        {"an empty toy table", noToysText.c_str()},
        {"a price beyond an int", hugePriceText.c_str()},
    };
    for (const auto& c : cases) {
        DocumentFolder folder(kVersions, c.masterData);
        testsupport::MasterServer server(folder.dir.path());
        useHosts(server.url(), server.url());
        testing::internal::CaptureStderr();
        EXPECT_EQ(start(), "downloaded") << c.story;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(masterTables(), stored) << c.story;
        // The version entry that asked for the document is stored only with an accepted one.
        EXPECT_EQ(store.value("select * from master"), storedVersion) << c.story;
    }
}

// A first start that no server answers plays on the documents shipped with the game, through
// the same checked import; a server that answers with an error is asked again instead.
TEST_F(MasterChain, AFirstStartNoServerAnswersImportsTheShippedDocuments) {
    testsupport::SilentServer silent;
    DocumentFolder versionsOnly(kVersions, nullptr);   // the version document comes, the master data does not
    testsupport::MasterServer versionServer(versionsOnly.dir.path());
    const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::SilentServer::closedPort());   // after the servers took theirs
    ApiAccessor::getInstance();   // takes the timeouts of the settings first; then a short one
    engine::HttpClient::shared().setTotalTimeoutMs(300);
    testsupport::MasterDocument shipped;
    testsupport::TempDir nothingShipped;

    struct Case {
        const char* story;
        std::string master, content;   // hosts; empty master: none configured
        bool shippedThere;
        const char* outcome;
        const char* line;              // in the one line on the error stream
    };
    const Case cases[] = {
        {"no server configured", "", "", true, "downloaded",
         "zururiva: no master-data server configured (setting master_host): playing on the shipped master data ("},
        {"nobody listening", closed, closed, true, "downloaded",
         "zururiva: the master-data server did not answer: playing on the shipped master data ("},
        {"a server that never answers", silent.url(), silent.url(), true, "downloaded", "did not answer: playing on the shipped"},
        {"the content server not listening", versionServer.url(), closed, true, "downloaded", "did not answer: playing on the shipped"},
        {"the version document answered 404", versionServer.url() + "/nothing", "", true, "missing",
         "the version document could not be used and no master data is stored yet: trying again"},
        {"the master data document answered 404", versionServer.url(), versionServer.url(), true, "missing",
         "the master data document did not come"},
        {"nothing shipped", closed, closed, false, "missing", "the shipped documents in"},
    };
    for (const auto& c : cases) {
        // A first start again: every master table empty, the version row as a new store has it.
        for (auto& [name, accessor] : DataManager::getInstance()->tableAccessors) {
            if (!GameTables::find(name.c_str(), TableDefinition::Master)) continue;
            accessor->dropTable();
            accessor->SQLiteDAO::createTable();
        }
        store.query("update master set version = '0', master_data_version = '0'");
        engine::FileUtils::shared().setResourceRoot(c.shippedThere ? kShippedRoot : nothingShipped.path());
        if (c.master.empty()) {
            unsetenv("ZURURIVA_MASTER_HOST");
            unsetenv("ZURURIVA_CONTENT_HOST");
        } else {
            useHosts(c.master, c.content);
        }
        testing::internal::CaptureStderr();
        if (c.master.empty()) {   // what the first scene does with no server to ask
            outcome.clear();
            DataManager::getInstance()->playWithoutServer("no master-data server configured (setting master_host)");
        } else {
            start();
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome, c.outcome) << c.story;
        EXPECT_NE(errors.find(c.line), std::string::npos) << c.story << "\n" << errors;
        const bool imported = std::string(c.outcome) == "downloaded";
        EXPECT_EQ(store.value("select count(*) from toy"), imported ? std::to_string(shipped.rows("toy").size()) : "0") << c.story;
        EXPECT_EQ(store.value("select count(*) from userBlubby"), std::to_string(shipped.rows("blubby").size())) << c.story;
        // A version entry that asked for the server's document is not stored with the shipped one.
        EXPECT_EQ(store.value("select version || '/' || master_data_version from master"), "0/0") << c.story;
        if (imported) {
            EXPECT_EQ(ParameterDAO::getInstance()->params.pushInterval, 3 * 86400) << c.story;
        }
    }
    engine::FileUtils::shared().setResourceRoot(kShippedRoot);

    // After the shipped import, the first server that answers has its documents imported over them.
    testsupport::MasterDocument newer;
    for (auto& row : newer.rows("toy")) row.get<picojson::object>()["name"] = picojson::value("newer");
    const std::string newerText = newer.text();
    DocumentFolder folder(kVersions, newerText.c_str());
    testsupport::MasterServer server(folder.dir.path());
    ASSERT_TRUE(DataManager::getInstance()->importShippedMasterData());
    useHosts(server.url(), server.url());
    EXPECT_EQ(start(), "downloaded");
    EXPECT_EQ(store.value("select group_concat(distinct name) from toy"), "newer");
}

// The master data document is asked for at every start, with the validator stored with the
// last import: a 304 imports nothing, a changed document or a new master data version is
// fetched whole, and a failed import keeps the old validator so the next start asks again.
TEST_F(MasterChain, TheDocumentIsAskedForConditionallyAndA304ImportsNothing) {
    DocumentFolder folder(kVersions, testsupport::MasterDocument::shippedText().c_str());
    testsupport::MasterServer server(folder.dir.path());
    useHosts(server.url(), server.url());
    auto toyNames = [&] { return store.value("select group_concat(distinct name) from toy"); };
    auto startSaying = [&](std::string& errors) {
        testing::internal::CaptureStderr();
        const std::string how = start();
        errors = testing::internal::GetCapturedStderr();
        return how;
    };
    auto serve = [&](const std::string& versions, const std::string& masterData) {
        std::ofstream(folder.dir.file("json/game-master.json")) << versions;
        std::ofstream(folder.dir.file("static/setting-master.json")) << masterData;
    };
    std::string errors;

    ASSERT_EQ(startSaying(errors), "downloaded");
    EXPECT_NE(errors.find("master data downloaded from"), std::string::npos) << errors;
    const std::string validator = store.value("select master_data_version || ' ' || etag from masterValidator");
    EXPECT_EQ(validator.compare(0, 5, "9 W/\""), 0) << validator;
    EXPECT_FALSE(store.value("select last_modified from masterValidator").empty());

    // The next start is answered 304: the tables keep what they hold, even a change made here.
    store.query("update toy set name = 'kept'");
    ToyDAO::getInstance()->getAllDBData();
    ASSERT_EQ(startSaying(errors), "downloaded");
    EXPECT_NE(errors.find("master data unchanged on the server (304)"), std::string::npos) << errors;
    EXPECT_EQ(toyNames(), "kept");

    struct Case {
        const char* story;
        std::string versions, toyName;   // what is served: the version document, every toy's name ("": a refused document)
        const char* expectedNames;       // in the store after the start ("local": nothing imported)
        const char* line;
    };
    const std::string bumped = std::string(kVersions).replace(std::string(kVersions).find("\"9\""), 3, "\"10\"");
    const std::string forced = std::string(bumped).replace(bumped.find("\"force_update_flag\":\"0\""), 23,
                                                           "\"force_update_flag\":\"1\"");
    const Case cases[] = {
        {"a changed document", kVersions, "changed", "changed", "master data downloaded"},
        {"the same again", kVersions, "changed", "local", "(304)"},
        {"a new master data version, same bytes", bumped, "changed", "changed", "master data downloaded"},
        {"a forced update, same bytes", forced, "changed", "changed", "master data downloaded"},
        {"the same again, not forced", bumped, "changed", "local", "(304)"},
        {"a document the import refuses", bumped, "", "local", "could not be used"},
        {"the refused one again: asked again, not answered 304", bumped, "", "local", "could not be used"},
    };
    for (const auto& c : cases) {
        testsupport::MasterDocument doc;
        if (c.toyName.empty()) {
            doc.tables()["userStatus"] = picojson::value(picojson::array());   // a player table: refused
        } else {
            for (auto& row : doc.rows("toy")) row.get<picojson::object>()["name"] = picojson::value(c.toyName);
        }
        serve(c.versions, doc.text());
        store.query("update toy set name = 'local'");
        ToyDAO::getInstance()->getAllDBData();
        EXPECT_EQ(startSaying(errors), "downloaded") << c.story;
        EXPECT_NE(errors.find(c.line), std::string::npos) << c.story << "\n" << errors;
        EXPECT_EQ(toyNames(), c.expectedNames) << c.story;
    }
}
