// zururiva-master over real HTTP: what it serves, what it refuses, how it stops.

#include "engine/net/HttpClient.h"

#include "support/DrainUntil.h"
#include "support/MasterServer.h"
#include "support/SilentServer.h"
#include "support/TempDir.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const std::string kRequest = "GET /json/game-master.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// A connection of its own to the server, not blocking; -1 when none could be made.
int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

// Clients that each send kRequest once connected and read until the server closes, all at once
// on one thread; how many got a 200 before the deadline.
int answeredWithin(const std::vector<int>& sockets, double seconds) {
    struct Client {
        int fd = -1;
        bool sent = false;
        bool done = false;
        std::string got;
    };
    std::vector<Client> clients;
    for (int fd : sockets) {
        Client client;
        client.fd = fd;
        clients.push_back(client);
    }
    const auto start = Clock::now();
    size_t open = clients.size();
    while (open > 0 && secondsSince(start) < seconds) {
        std::vector<pollfd> waiting;
        std::vector<Client*> owners;
        for (auto& c : clients) {
            if (c.done) continue;
            waiting.push_back({c.fd, static_cast<short>(c.sent ? POLLIN : POLLOUT), 0});
            owners.push_back(&c);
        }
        if (poll(waiting.data(), waiting.size(), 100) < 0) break;
        for (size_t i = 0; i < waiting.size(); ++i) {
            Client& c = *owners[i];
            if (waiting[i].revents == 0) continue;
            if (!c.sent) {
                c.sent = write(c.fd, kRequest.data(), kRequest.size()) == static_cast<ssize_t>(kRequest.size());
                if (!c.sent) c.done = true;
            } else {
                char buffer[4096];
                const ssize_t n = read(c.fd, buffer, sizeof buffer);
                if (n > 0) c.got.append(buffer, static_cast<size_t>(n));
                if (n == 0 || (n < 0 && errno != EAGAIN)) c.done = true;
            }
            if (c.done) --open;
        }
    }
    int answered = 0;
    for (auto& c : clients) {
        answered += c.done && c.got.compare(0, 12, "HTTP/1.1 200") == 0;
        close(c.fd);
    }
    return answered;
}

// Enough descriptors for this test's own connections, whatever the shell gave it.
void allowDescriptors(rlim_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max > wanted ? wanted : limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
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
    std::filesystem::create_symlink(outside.file("secret.json"), root.file("json/link.json"));
    std::filesystem::create_directory_symlink(outside.path(), root.file("away"));
    // Only the two documents' folders are served: not what lies beside them, not hidden files.
    std::ofstream(root.file("README.md")) << "secret";
    std::ofstream(root.file(".env")) << "secret";
    std::ofstream(root.file("json/.draft.json")) << "secret";
    std::filesystem::create_directories(root.path() + "/json/.git");
    std::ofstream(root.file("json/.git/config")) << "secret";
    std::filesystem::create_directories(root.path() + "/drafts");
    std::ofstream(root.file("drafts/next.json")) << "secret";
    std::filesystem::create_directory_symlink(root.path() + "/drafts", root.file("static"));

    testsupport::MasterServer server(root.path());
    ASSERT_TRUE(server.running());
    EXPECT_EQ(get(server.url() + "/json/game-master.json").status, 200);
    for (const char* path : {"/", "/json", "/json/", "/static/setting-master.json", "/json/%2e%2e/%2e%2e/etc/passwd",
                             "/json/..%2fgame-master.json", "/json/link.json", "/away/secret.json",
                             "/json//game-master.json", "/json/game-master.json%00.txt", "/README.md", "/.env",
                             "/json/.draft.json", "/json/.git/config", "/drafts/next.json", "/static/next.json",
                             "/json/../README.md", "/json/%2e%2e/README.md"}) {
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

// Story: with the library's listen backlog of 5, tens of 1000 simultaneous connections to a
// fresh server went unanswered for a minute.
TEST(MasterServer, AnswersABurstOfAThousandConnections) {
    const int kConnections = 1000;
    allowDescriptors(kConnections + 200);
    testsupport::MasterServer server;
    ASSERT_TRUE(server.running());
    std::vector<int> sockets;
    for (int i = 0; i < kConnections; ++i) {
        const int fd = connectTo(server.port());
        ASSERT_GE(fd, 0) << "connection " << i << ": " << std::strerror(errno);
        sockets.push_back(fd);
    }
    EXPECT_EQ(answeredWithin(sockets, 10.0), kConnections);
}

// Story: every client that connected and sent nothing held a worker for seconds, and the
// requests of everyone else waited behind them.
TEST(MasterServer, StalledClientsNeitherStarveOthersNorStayForLong) {
    testsupport::MasterServer server;
    ASSERT_TRUE(server.running());
    std::vector<int> stalled;
    for (int i = 0; i < 20; ++i) {
        const int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        stalled.push_back(fd);
    }
    // Each sends half a request line and then nothing more.
    for (int fd : stalled) {
        pollfd connected{fd, POLLOUT, 0};
        ASSERT_EQ(poll(&connected, 1, 2000), 1);
        ASSERT_EQ(write(fd, "GET /json/game", 14), 14);
    }
    usleep(200 * 1000);   // every stalled client is taken by a worker by now

    // The fastest of a few requests: a starved one waits for a worker, a loaded machine only
    // delays some of them.
    double fastest = 1e9;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto start = Clock::now();
        ASSERT_EQ(answeredWithin({connectTo(server.port())}, 5.0), 1);
        fastest = std::min(fastest, secondsSince(start));
    }
    EXPECT_LT(fastest, 0.100);

    // The server drops a client that stops sending after its read timeout.
    const auto start = Clock::now();
    size_t closedByServer = 0;
    for (int fd : stalled) {
        pollfd hungUp{fd, POLLIN, 0};
        char c = 0;
        if (poll(&hungUp, 1, static_cast<int>(std::max(0.0, 4.0 - secondsSince(start)) * 1000)) == 1 && read(fd, &c, 1) <= 0) {
            ++closedByServer;
        }
        close(fd);
    }
    EXPECT_EQ(closedByServer, stalled.size());
}
