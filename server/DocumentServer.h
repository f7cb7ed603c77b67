#pragma once
// Serves one folder of documents over HTTP (or HTTPS with a certificate) on the loopback
// address: GET of a file inside the folder, with a JSON content type for .json files; 404 for
// anything else (a folder, a missing file, a path that leaves the folder). It never lists a folder.

#include <memory>
#include <string>

namespace httplib { class Server; }

class DocumentServer {
public:
    struct Options {
        std::string root;          // folder served as "/"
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

private:
    void route();

    Options options_;
    std::string canonicalRoot_;
    std::unique_ptr<httplib::Server> server_;
};
