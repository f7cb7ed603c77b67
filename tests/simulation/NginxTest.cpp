// The master documents served by a production web server (Debian's nginx-light, gzip on for
// JSON) instead of zururiva-master: the game imports from it, the next start is answered 304
// and imports nothing, and a new master data version is downloaded again.

#include "data/ApiAccessor.h"
#include "data/MasterDAO.h"
#include "data/ToyDAO.h"
#include "simulation/DataManager.h"

#include "support/DrainUntil.h"
#include "support/Files.h"
#include "support/GameStore.h"
#include "support/MasterServer.h"
#include "support/Nginx.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The access log's lines for one path.
std::vector<std::string> requestsOf(const std::string& log, const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, path.size() + 1, path + " ") == 0) lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(Nginx, TheGameImportsFromItIsAnswered304AndDownloadsANewVersionAgain) {
    testsupport::GameStore store;
    // The shipped documents in a folder of the test's own, so the version document can change.
    testsupport::TempDir served;
    std::filesystem::copy(testsupport::MasterServer::shippedDocuments() + "/json", served.path() + "/json");
    std::filesystem::copy(testsupport::MasterServer::shippedDocuments() + "/static", served.path() + "/static");
    testsupport::Nginx nginx(served.path());
    if (!nginx.installed()) GTEST_SKIP() << testsupport::Nginx::kNotInstalled;
    ASSERT_TRUE(nginx.running()) << nginx.errorLog();
    setenv("ZURURIVA_MASTER_HOST", nginx.url().c_str(), 1);
    setenv("ZURURIVA_CONTENT_HOST", nginx.url().c_str(), 1);

    ASSERT_TRUE(store.start().ok());
    std::string outcome;
    DataManager* manager = DataManager::getInstance();
    manager->masterDataReady = [&](bool) { outcome = "ready"; };
    manager->masterDataMissing = [&] { outcome = "missing"; };
    // What the first scene does on entry, then the main loop until the chain has ended; the
    // line on the error stream that names the source of the master data.
    auto start = [&] {
        outcome.clear();
        delete MasterDAO::getInstance();   // a new start decides afresh
        MasterDAO::getInstance()->initParam();
        MasterDAO::getInstance()->getAllDBData();
        testing::internal::CaptureStderr();
        ApiAccessor::getInstance()->getMasterJson(
            ApiAccessor::versionDocumentUrl().c_str(), engine::HttpRequest::Method::Get, nullptr,
            [](engine::HttpClient* c, engine::HttpResponse* r) { DataManager::getInstance()->setInitialMasterData(c, r); });
        testsupport::drainUntil([&] { return !outcome.empty(); });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome, "ready") << errors;
        return errors;
    };
    auto markToys = [&] {   // a mark an import would replace
        store.query("update toy set name = 'local'");
        ToyDAO::getInstance()->getAllDBData();
    };
    auto toyNames = [&] { return store.value("select group_concat(distinct name) from toy"); };
    const std::string documentPath = "/static/setting-master.json";
    const long documentBytes = static_cast<long>(std::filesystem::file_size(served.path() + documentPath));

    // First start: the whole document, gzipped on the wire, imported with nginx's validator.
    std::string errors = start();
    EXPECT_NE(errors.find("master data downloaded from " + nginx.url() + documentPath), std::string::npos) << errors;
    EXPECT_NE(toyNames(), "local");
    auto requests = requestsOf(nginx.accessLog(), documentPath);
    ASSERT_EQ(requests.size(), 1u) << nginx.accessLog();
    std::istringstream first(requests[0]);
    std::string uri, ifNoneMatch;
    long status = 0, bytes = 0;
    first >> uri >> status >> bytes >> ifNoneMatch;
    EXPECT_EQ(status, 200);
    EXPECT_EQ(ifNoneMatch, "\"\"") << "nothing to compare with yet";
    EXPECT_NE(requests[0].find("gzip"), std::string::npos) << "the game offers gzip: " << requests[0];
    EXPECT_LT(bytes, documentBytes / 3) << "sent gzipped";
    const std::string etag = store.value("select etag from masterValidator");
    EXPECT_EQ(etag.compare(0, 3, "W/\""), 0) << etag;

    // Second start: asked with that validator, answered 304, nothing imported.
    markToys();
    errors = start();
    EXPECT_NE(errors.find("master data unchanged on the server (304)"), std::string::npos) << errors;
    EXPECT_EQ(toyNames(), "local");
    requests = requestsOf(nginx.accessLog(), documentPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].rfind(documentPath + " 304 ", 0), 0u) << requests[1];
    EXPECT_NE(requests[1].find("\"" + etag + "\""), std::string::npos) << requests[1];

    // A new master data version in the version document: the document is fetched whole again.
    const std::string versionsFile = served.path() + "/json/game-master.json";
    std::string versions = testsupport::readFile(versionsFile);
    const std::string stored = store.value("select master_data_version from master");
    const std::string bumped = stored + "1";
    ASSERT_FALSE(stored.empty());
    const std::string current = "\"master_data_version\": \"" + stored + "\"";
    ASSERT_NE(versions.find(current), std::string::npos) << versions;
    for (auto at = versions.find(current); at != std::string::npos; at = versions.find(current)) {
        versions.replace(at, current.size(), "\"master_data_version\": \"" + bumped + "\"");
    }
    std::ofstream(versionsFile) << versions;
    markToys();
    errors = start();
    EXPECT_NE(errors.find("master data downloaded from"), std::string::npos) << errors;
    EXPECT_NE(toyNames(), "local");
    EXPECT_EQ(store.value("select master_data_version from master"), bumped);
    EXPECT_EQ(store.value("select master_data_version from masterValidator"), bumped);
    requests = requestsOf(nginx.accessLog(), documentPath);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].rfind(documentPath + " 200 ", 0), 0u) << requests[2];
    EXPECT_NE(requests[2].find(" \"\" "), std::string::npos) << "asked unconditionally: " << requests[2];
}
