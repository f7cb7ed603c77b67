// The HTTP client over real HTTP against zururiva-master on loopback.

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

#include "support/DrainUntil.h"
#include "support/MasterServer.h"
#include "support/SilentServer.h"
#include "support/TempDir.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using testsupport::readFile;

// Each test drives a client against a local server and judges the response its completion
// receives. Most go through fetch(), which copies that response into an Outcome so the checks can
// run after the completion has returned. Completions wait in the shared MainThreadQueue, so a
// result appears only once the test's own thread drains it; two tests handle that queue by hand.
// The last test sends nothing and checks only what a request accepts as a header.
struct Outcome {
    bool done = false;
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

// Sends one GET through `client` and waits, draining the main-thread queue, for its completion.
Outcome fetch(engine::HttpClient& client, const std::string& url) {
    Outcome outcome;
    auto request = engine::HttpRequest::create(url);
    request->setCompletion([&](engine::HttpClient*, engine::HttpResponse* response) {
        outcome.done = true;
        outcome.succeeded = response->succeeded();
        outcome.status = response->statusCode();
        outcome.body = response->body();
        outcome.error = response->errorText();
        outcome.thread = std::this_thread::get_id();
    });
    client.send(request);
    request.reset();  // the client keeps it alive until the completion has run
    // The completion runs inside this drain, on the calling thread. Callers check done first,
    // because the other fields keep their defaults until then.
    testsupport::drainUntil([&] { return outcome.done; });
    return outcome;
}

} // namespace

TEST(HttpClient, FetchesADocumentAndCompletesOnTheDrainingThread) {
    testsupport::MasterServer server;
    ASSERT_TRUE(server.running());
    engine::HttpClient client;
    const auto outcome = fetch(client, server.url() + "/json/game-master.json");
    ASSERT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.succeeded) << outcome.error;
    EXPECT_EQ(outcome.status, 200);
    // Comparing with the file the server ships catches a body that is cut short or altered on the
    // way.
    EXPECT_EQ(outcome.body, readFile(testsupport::MasterServer::shippedDocuments() + "/json/game-master.json"));
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(client.inFlight(), 0);
}

TEST(HttpClient, CompletionWaitsForTheMainThreadQueue) {
    testsupport::MasterServer server;
    engine::HttpClient client;
    bool done = false;
    auto request = engine::HttpRequest::create(server.url() + "/json/game-master.json");
    request->setCompletion([&](engine::HttpClient*, engine::HttpResponse*) { done = true; });
    client.send(request);
    // Nothing runs behind the main thread's back: without a drain the completion only queues up.
    for (int i = 0; i < 1000 && client.inFlight() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop gives the transfer up to 1000 × 2 ms, about two seconds. inFlight() drops to 0 when
    // the transfer is over, not when its completion has run, so done is still false here.
    EXPECT_FALSE(done);
    EXPECT_FALSE(engine::MainThreadQueue::shared().empty());
    engine::MainThreadQueue::shared().drain();
    EXPECT_TRUE(done);
}

TEST(HttpClient, FailuresEndAsFailedResponses) {
    testsupport::MasterServer server;
    engine::HttpClient client;

    // A complete HTTP answer with an error status counts as a failure, yet its status is kept.
    const auto missing = fetch(client, server.url() + "/static/nothing-here.json");
    EXPECT_TRUE(missing.done);
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.status, 404);

    // With no listener on the port there is no HTTP answer at all, so the status stays 0 and only
    // the error text tells what happened.
    const auto refused = fetch(client, "http://127.0.0.1:" + std::to_string(testsupport::SilentServer::closedPort()) + "/x");
    EXPECT_TRUE(refused.done);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    // The empty body shows that a URL of another scheme does not make the client read a local
    // file.
    const auto notHttp = fetch(client, "file:///etc/passwd");
    EXPECT_TRUE(notHttp.done);
    EXPECT_FALSE(notHttp.succeeded);
    EXPECT_TRUE(notHttp.body.empty());
}

TEST(HttpClient, AServerThatNeverAnswersEndsOnTheTotalTimeout) {
    testsupport::SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    engine::HttpClient client;
    EXPECT_EQ(client.totalTimeoutMs(), engine::HttpClient::kDefaultTotalTimeoutMs);
    client.setConnectTimeout(20);
    client.setTotalTimeoutMs(300);
    const auto outcome = fetch(client, silent.url() + "/json/game-master.json");
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.succeeded);
    // Checking the text keeps another failure, such as a refused connection, from passing as the
    // timeout.
    EXPECT_NE(outcome.error.find("timed out"), std::string::npos) << outcome.error;
}

TEST(HttpClient, AnAnswerBeyondTheLimitFails) {
    testsupport::MasterServer server;
    engine::HttpClient client;
    client.setMaxBodyBytes(100);
    const auto outcome = fetch(client, server.url() + "/static/setting-master.json");
    EXPECT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.succeeded);
    // An answer over the 100 bytes is dropped whole; the caller never sees its first part.
    EXPECT_TRUE(outcome.body.empty());
}

TEST(HttpClient, DestroyingTheClientCutsAHangingRequestShort) {
    testsupport::SilentServer silent;
    auto client = std::make_unique<engine::HttpClient>();
    // A minute is far longer than the test should take, so the timeout cannot be what ends the
    // transfer.
    client->setTotalTimeoutMs(60000);
    client->send(engine::HttpRequest::create(silent.url() + "/x"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the transfer is under way
    client.reset();  // joins the worker; a hang here would time the test out
    // The queue is shared by the process; clearing it keeps a completion left by this client from
    // running in a later test.
    engine::MainThreadQueue::shared().clear();
    SUCCEED();
}

// A header line taken from outside (a stored tag) can never add a line of its own.
TEST(HttpClient, AHeaderWithALineBreakIsRefused) {
    auto request = engine::HttpRequest::create("http://127.0.0.1/");
    EXPECT_TRUE(request->addHeader("If-None-Match", "\"abc\""));
    EXPECT_FALSE(request->addHeader("If-None-Match", "\"abc\"\r\nX-Evil: 1"));
    EXPECT_FALSE(request->addHeader("X-Evil\n", "1"));
    EXPECT_FALSE(request->addHeader("Bad:Name", "1"));
    EXPECT_FALSE(request->addHeader("", "1"));
    // Only the first call counts: a refused header leaves the list as it was.
    EXPECT_EQ(request->headers().size(), 1u);
}
