/*
 * Answers GET requests by mapping the path onto a file under one root folder and sending its whole
 * content from memory. The constructor resolves the root, picks the plain or TLS server and
 * registers the single handler. bind() has to succeed before run(), which blocks its thread until
 * stop() is called from another one.
 */
#include "DocumentServer.h"

#include <httplib.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

const char* const kLoopback = "127.0.0.1";

// Gets the resolved path, so a link a.json that points to data.bin is sent as
// application/octet-stream. The match is case-sensitive.
std::string contentTypeFor(const std::string& path) {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".json")) return "application/json; charset=utf-8";
    if (endsWith(".plist")) return "application/xml";
    return "application/octet-stream";
}

// A request path names a file inside the folder only when every segment is an ordinary name.
bool isPlainPath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    std::istringstream in(path.substr(1));
    std::string segment;
    while (std::getline(in, segment, '/')) {
        if (segment.empty() || segment == "." || segment == "..") return false;
    }
    // getline yields no empty last segment, so "/json/" passes the loop as just "json"; the
    // trailing slash has to be refused here.
    return path.back() != '/';
}

std::string canonical(const std::string& path) {
    char resolved[PATH_MAX];
    // realpath also fails for a path that does not exist; the empty result then fails the
    // handler's prefix test and ends as a 404.
    if (!realpath(path.c_str(), resolved)) return "";
    return resolved;
}

} // namespace

DocumentServer::DocumentServer(Options options) : options_(std::move(options)) {
    canonicalRoot_ = canonical(options_.root);
    if (!options_.certFile.empty() || !options_.keyFile.empty()) {
        server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    route();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
DocumentServer::~DocumentServer() = default;

bool DocumentServer::secure() const {
    return !options_.certFile.empty() || !options_.keyFile.empty();
}

void DocumentServer::route() {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Set first, so that each early return below answers 404.
        response.status = 404;
        if (canonicalRoot_.empty() || !isPlainPath(request.path)) return;
        // Symbolic links may point anywhere; the resolved file must still lie inside the folder.
        const std::string file = canonical(canonicalRoot_ + request.path);
        // The added slash matters: with root /srv/docs, the file /srv/docs-old/x shares the bare
        // prefix but not "/srv/docs/".
        if (file.compare(0, canonicalRoot_.size() + 1, canonicalRoot_ + "/") != 0) return;
        struct stat info {};
        if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
        std::ifstream in(file, std::ios::binary);
        if (!in) return;
        std::ostringstream body;
        body << in.rdbuf();
        response.status = 200;
        response.set_content(body.str(), contentTypeFor(file).c_str());
    });
}

int DocumentServer::bind() {
    // A certificate or key that cannot be loaded leaves the TLS server invalid, which shows up
    // here as -1.
    if (canonicalRoot_.empty() || !server_->is_valid()) return -1;
    if (options_.port == 0) return server_->bind_to_any_port(kLoopback);
    return server_->bind_to_port(kLoopback, options_.port) ? options_.port : -1;
}

bool DocumentServer::run() {
    return server_->listen_after_bind();
}

void DocumentServer::stop() {
    server_->stop();
}
