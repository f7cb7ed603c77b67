// zururiva-master over real HTTP: what it serves, what it refuses, how it stops.

#include "engine/net/HttpClient.h"

#include "support/DrainUntil.h"
#include "support/MasterServer.h"
#include "support/SilentServer.h"
#include "support/TempDir.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testsupport::readFile;

// Starts the server program on a folder, fetches paths from it with the engine's HTTP client and
// compares status, content type and body. The client answers through a completion, so get drains
// until that has run and hands the answer back like an ordinary call. Besides the two shipped
// documents the tests cover paths that must give 404, a port chosen by the caller, and the exit
// status after a stop or a failed start.
struct Answer {
    bool done = false;
    // Stays 0 when no HTTP answer arrives, for example when nothing listens on the port.
    long status = 0;
    std::string contentType;
    std::string body;
};

Answer get(const std::string& url) {
    // Shared by the calls and kept until the program ends, so the client outlives the requests
    // made through it.
    static engine::HttpClient client;
    Answer answer;
    auto request = engine::HttpRequest::create(url);
    // Writes into a local variable of get by reference, which is why the wait has to come before
    // the return.
    request->setCompletion([&](engine::HttpClient*, engine::HttpResponse* response) {
        answer = {true, response->statusCode(), response->contentType(), response->body()};
    });
    client.send(request);
    testsupport::drainUntil([&] { return answer.done; });
    return answer;
}

} // namespace

TEST(MasterServer, ServesBothDocumentsAsJson) {
    testsupport::MasterServer server;
    ASSERT_TRUE(server.running());
    for (const char* path : {"/json/game-master.json", "/static/setting-master.json"}) {
        const auto answer = get(server.url() + path);
        EXPECT_EQ(answer.status, 200) << path;
        EXPECT_EQ(answer.contentType, "application/json; charset=utf-8") << path;
        EXPECT_EQ(answer.body, readFile(testsupport::MasterServer::shippedDocuments() + path)) << path;
    }
}

TEST(MasterServer, AnythingButAFileInsideTheFolderIs404) {
    testsupport::TempDir outside;
    std::ofstream(outside.file("secret.json")) << "{}";
    testsupport::TempDir root;
    std::filesystem::create_directories(root.path() + "/json");
    std::ofstream(root.file("json/game-master.json")) << "{\"master\":[]}";
    // Both links have targets that exist, one to a file and one to a folder, so a 404 for them
    // means that the link was refused and not that it led nowhere.
    std::filesystem::create_symlink(outside.file("secret.json"), root.file("json/link.json"));
    std::filesystem::create_directory_symlink(outside.path(), root.file("away"));

    testsupport::MasterServer server(root.path());
    ASSERT_TRUE(server.running());
    // Shows that this server does serve an ordinary file, so the 404s below are due to their
    // paths.
    EXPECT_EQ(get(server.url() + "/json/game-master.json").status, 200);
    // %2e stands for a dot, %2f for a slash and %00 for a zero byte. The list also holds plain
    // folders, a file this folder lacks, both links and a doubled slash.
    for (const char* path : {"/", "/json", "/json/", "/static/setting-master.json", "/json/%2e%2e/%2e%2e/etc/passwd",
                             "/json/..%2fgame-master.json", "/json/link.json", "/away/secret.json",
                             "/json//game-master.json", "/json/game-master.json%00.txt"}) {
        const auto answer = get(server.url() + path);
        EXPECT_EQ(answer.status, 404) << path;
        EXPECT_EQ(answer.body.find("secret"), std::string::npos) << path;
    }
}

TEST(MasterServer, TakesThePortFromTheCommandLineAndStopsCleanlyOnSigterm) {
    // The port is picked before the server starts, so what the server reports can be compared with
    // what it was given.
    const int port = testsupport::SilentServer::closedPort();
    testsupport::MasterServer server(testsupport::MasterServer::shippedDocuments(), "", "", port);
    ASSERT_TRUE(server.running());
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(get("http://127.0.0.1:" + std::to_string(port) + "/json/game-master.json").status, 200);
    // Fetching comes before and after this call: the first must succeed, the second must find the
    // port closed.
    EXPECT_EQ(server.stop(), 0);
    EXPECT_EQ(get("http://127.0.0.1:" + std::to_string(port) + "/json/game-master.json").status, 0);
}

TEST(MasterServer, RefusesAMissingFolder) {
    testsupport::MasterServer server("/nonexistent/folder");
    EXPECT_FALSE(server.running());
    // The program has ended by itself; stop then still gives its exit status, 1 for the failed
    // start.
    EXPECT_EQ(server.stop(), 1);
}
