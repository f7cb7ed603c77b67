#pragma once
// Serves the master-data documents over HTTP (or HTTPS with a certificate) on the loopback
// address: GET of a file inside the root's two document folders, json/ (the version document)
// and static/ (the master data document), with a JSON content type for .json files; 404 for
// anything else (a folder, a missing file, a path that leaves its folder, a file outside those
// two folders such as the README, any name starting with "."). It never lists a folder.
//
// It holds a burst: a listen backlog of kListenBacklog connections, kWorkers workers, and a
// client that stops sending or reading is dropped after kClientTimeoutSeconds, so that stalled
// clients cannot keep the workers from everyone else.
//
// Documents are answered with validators, 304 and gzip as a static web server does (DocumentAnswer.h).

#include <ctime>
#include <memory>
#include <string>

namespace httplib { class Server; }

class DocumentServer {
public:
    static constexpr int kListenBacklog = 1024;
    static constexpr int kWorkers = 64;
    static constexpr std::time_t kClientTimeoutSeconds = 1;

    struct Options {
        std::string root;          // folder holding json/ and static/
        int port = 0;              // 0: any free port (see bind())
        std::string certFile;      // PEM certificate chain; with keyFile, serve HTTPS
        std::string keyFile;       // PEM private key
    };

    explicit DocumentServer(Options options);
    ~DocumentServer();

    int bind();                    // binds 127.0.0.1; the port in use, or -1
    bool run();                    // serves until stop(); false when it could not serve
    void stop();                   // any thread: run() returns soon after
    bool secure() const;           // true when serving HTTPS

    // The file a request path names, resolved inside one of the two folders; "" when it names
    // none (the answer is then 404).
    std::string fileFor(const std::string& requestPath) const;

private:
    void configure();
    void route();

    Options options_;
    std::string canonicalRoot_;
    std::unique_ptr<httplib::Server> server_;
    int listenSocket_ = -1;        // the socket bind() made, whose backlog it sets
};
