// zururiva-master answers like a static web server: the game's client (which always offers
// compression) gets the document gzipped, with an entity tag and a modification time, and a
// 304 without a body when it names what it already has.

#include "engine/net/HttpClient.h"

#include "support/DrainUntil.h"
#include "support/Files.h"
#include "support/MasterServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Fetches documents from a running server with the game's own HTTP client and checks how the
// answer changes with the conditional headers sent. Each request goes through get(), which turns
// the completion's response into an Answer the tests can compare. A first plain request supplies
// the validators, and the later requests send them back in varied forms. One test reads the
// shipped documents, the other rewrites a document of its own between requests.
struct Answer {
    bool done = false;
    long status = 0;
    std::string body, etag, lastModified, encoding, error;
    long long wireBytes = 0;
};

// The completion writes into a local variable by reference, so the function has to wait for done
// before it returns. The client is static and serves the calls of both tests.
Answer get(const std::string& url, const Headers& headers = {}) {
    static engine::HttpClient client;
    Answer answer;
    auto request = engine::HttpRequest::create(url);
    for (const auto& [name, value] : headers) request->addHeader(name, value);
    request->setCompletion([&](engine::HttpClient*, engine::HttpResponse* r) {
        // The list fills Answer by position. Five neighbouring members are strings, so reordering
        // them there without changing this line still compiles and mixes the values up.
        answer = {true, r->statusCode(), r->body(), r->header("ETag"), r->header("last-modified"),
                  r->header("Content-Encoding"), r->errorText(), r->transferredBodyBytes()};
    });
    client.send(request);
    testsupport::drainUntil([&] { return answer.done; });
    return answer;
}

} // namespace

TEST(ConditionalAnswer, TheDocumentComesGzippedWithValidatorsAnd304WhenCurrent) {
    testsupport::MasterServer server;
    ASSERT_TRUE(server.running());
    const std::string url = server.url() + "/static/setting-master.json";
    const std::string file = testsupport::readFile(testsupport::MasterServer::shippedDocuments() + "/static/setting-master.json");

    const Answer first = get(url);
    ASSERT_EQ(first.status, 200) << first.error;
    EXPECT_EQ(first.body, file) << "the body a completion sees is decoded";
    EXPECT_EQ(first.encoding, "gzip");
    // Compares the body bytes that travelled with the size on disk: a file of 90000 bytes has to
    // arrive in fewer than 30000.
    EXPECT_LT(first.wireBytes, static_cast<long long>(file.size()) / 3) << "JSON shrinks to well under a third";
    ASSERT_EQ(first.etag.compare(0, 3, "W/\""), 0) << first.etag;   // a changed representation: the weak form
    ASSERT_FALSE(first.lastModified.empty());
    // Drops the two characters W/ and keeps the quotes, so W/"abc" becomes "abc".
    const std::string strong = first.etag.substr(2);

    struct Case {
        const char* story;
        Headers headers;
        long status;
    };
    // The last row sets a tag that differs against a time that matches: a server that let the time
    // win would answer 304 there.
    const Case cases[] = {
        {"the tag it holds", {{"If-None-Match", first.etag}}, 304},
        {"the strong form of that tag", {{"If-None-Match", strong}}, 304},
        {"a list naming it", {{"If-None-Match", "\"other\", " + first.etag}}, 304},
        {"any tag", {{"If-None-Match", "*"}}, 304},
        {"another tag", {{"If-None-Match", "\"other\""}}, 200},
        {"the modification time it holds", {{"If-Modified-Since", first.lastModified}}, 304},
        {"an older time", {{"If-Modified-Since", "Thu, 01 Jan 2015 00:00:00 GMT"}}, 200},
        {"not a date", {{"If-Modified-Since", "yesterday"}}, 200},
        {"the tag decides over the time", {{"If-None-Match", "\"other\""}, {"If-Modified-Since", first.lastModified}}, 200},
    };
    for (const auto& c : cases) {
        const Answer answer = get(url, c.headers);
        EXPECT_EQ(answer.status, c.status) << c.story;
        if (c.status == 304) {
            EXPECT_TRUE(answer.body.empty()) << c.story;
            EXPECT_TRUE(answer.error.empty()) << c.story << ": " << answer.error;
            // The 304 repeats the tag, so the client can go on using it for its next request.
            EXPECT_EQ(answer.etag, first.etag) << c.story;
        } else {
            EXPECT_EQ(answer.body, file) << c.story;
        }
    }
}

TEST(ConditionalAnswer, ADocumentThatChangesGetsANewTagAndATouchedOneKeepsIt) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // server is asked.
    std::ofstream(dir.file("json/game-master.json")) << R"({"master":[]})";
    testsupport::MasterServer server(dir.path());
    const std::string url = server.url() + "/json/game-master.json";
    const Answer first = get(url);
    ASSERT_EQ(first.status, 200);

    std::filesystem::last_write_time(dir.file("json/game-master.json"), std::filesystem::file_time_type::clock::now());
    EXPECT_EQ(get(url, {{"If-None-Match", first.etag}}).status, 304) << "same bytes, same tag";

    // The JSON means the same, but one space takes it from 13 to 14 bytes, and the tag has to
    // follow the bytes.
    std::ofstream(dir.file("json/game-master.json")) << R"({"master":[ ]})";
    const Answer changed = get(url, {{"If-None-Match", first.etag}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.etag, first.etag);
    EXPECT_EQ(changed.body, R"({"master":[ ]})");
}
