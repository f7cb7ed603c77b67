// https against zururiva-master serving a certificate of a test CA made here with openssl.

#include "engine/net/HttpClient.h"

#include "support/DrainUntil.h"
#include "support/MasterServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Runs a shell command with its output thrown away, and reports success only for exit status 0. A
// missing openssl therefore shows as false.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A CA and a server certificate for 127.0.0.1 signed by it, in `dir`: <name>-ca.pem, server.pem, server.key.
bool makeCa(const testsupport::TempDir& dir, const std::string& name) {
    // The opening quote is part of d, and each use closes it after the file name, as in
    // '<dir>/game-ca.pem'. This keeps a directory with spaces in one piece.
    const std::string d = "'" + dir.path() + "/";
    // With -x509 the certificate signs itself, which makes it a root. With -nodes the key has no
    // passphrase, so openssl does not stop to ask for one.
    return run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj '/CN=" + name +
               "' -keyout " + d + name + "-ca.key' -out " + d + name + "-ca.pem'");
}

// Needs makeCa to have run with the same name, because it signs with that CA's certificate and
// key. It first makes a key and a request, then signs the request; a failed first step skips the
// second.
bool makeServerCertificate(const testsupport::TempDir& dir, const std::string& ca) {
    const std::string d = "'" + dir.path() + "/";
    // The client connects to an IP address, which is matched against an IP entry among the
    // alternative names. The stream is a temporary, so the file is closed before openssl reads it.
    std::ofstream(dir.file("san.ext")) << "subjectAltName=IP:127.0.0.1\n";
    return run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=127.0.0.1' -keyout " + d +
               "server.key' -out " + d + "server.csr'") &&
           run("openssl x509 -req -in " + d + "server.csr' -CA " + d + ca + "-ca.pem' -CAkey " + d + ca +
               "-ca.key' -CAcreateserial -days 2 -extfile " + d + "san.ext' -out " + d + "server.pem'");
}

struct Outcome {
    bool done = false;
    bool succeeded = false;
    std::string error;
};

Outcome fetch(engine::HttpClient& client, const std::string& url) {
    Outcome outcome;
    auto request = engine::HttpRequest::create(url);
    request->setCompletion([&](engine::HttpClient*, engine::HttpResponse* response) {
        // Sets all three fields at once, in the order they are declared, so reordering the struct
        // would change what this line means.
        outcome = {true, response->succeeded(), response->errorText()};
    });
    client.send(request);
    testsupport::drainUntil([&] { return outcome.done; });
    return outcome;
}

} // namespace

TEST(Https, TheServersCaIsTrustedAndAnotherIsRefused) {
    testsupport::TempDir dir;
    // The order counts: the server's certificate can be signed only once the "game" CA exists. The
    // "stranger" CA is just as well formed but has signed nothing the server shows.
    ASSERT_TRUE(makeCa(dir, "game") && makeCa(dir, "stranger") && makeServerCertificate(dir, "game"));
    testsupport::MasterServer server(testsupport::MasterServer::shippedDocuments(), dir.file("server.pem"),
                                     dir.file("server.key"));
    ASSERT_TRUE(server.running());
    // rfind with position 0 tests for a prefix. Over plain http the first fetch would succeed
    // without any certificate being checked.
    ASSERT_EQ(server.url().rfind("https://", 0), 0u) << server.url();
    const std::string url = server.url() + "/json/game-master.json";

    engine::HttpClient client;
    client.setCaBundle(dir.file("game-ca.pem"));
    const auto trusted = fetch(client, url);
    EXPECT_TRUE(trusted.done);
    EXPECT_TRUE(trusted.succeeded) << trusted.error;

    // The same client asks the same server again, with only the CA changed. The new bundle must
    // count for the next request, and the earlier success must not carry over.
    client.setCaBundle(dir.file("stranger-ca.pem"));
    const auto stranger = fetch(client, url);
    EXPECT_TRUE(stranger.done);
    EXPECT_FALSE(stranger.succeeded);

    // The system's store does not know a CA made a moment ago either.
    client.setCaBundle("");
    const auto system = fetch(client, url);
    EXPECT_TRUE(system.done);
    EXPECT_FALSE(system.succeeded);
}
