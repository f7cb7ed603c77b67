#include "DocumentServer.h"

#include "DocumentAnswer.h"

#include <httplib.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

const char* const kLoopback = "127.0.0.1";

// The folders of the two documents, the only ones served.
const char* const kServedFolders[] = {"json", "static"};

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

// A request path names a file of a served folder only when it is "/FOLDER/name..." and every
// segment is an ordinary name: not empty, not "." or "..", and not hidden (a leading ".").
bool isServedPath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/' || path.back() == '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    std::istringstream in(path.substr(1));
    std::string segment;
    bool first = true;
    size_t segments = 0;
    while (std::getline(in, segment, '/')) {
        if (segment.empty() || segment[0] == '.') return false;
        if (first) {
            bool served = false;
            for (const char* folder : kServedFolders) served = served || segment == folder;
            if (!served) return false;
            first = false;
        }
        ++segments;
    }
    return segments >= 2;   // a file inside the folder, not the folder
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
    configure();
    route();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
DocumentServer::~DocumentServer() = default;

bool DocumentServer::secure() const {
    return !options_.certFile.empty() || !options_.keyFile.empty();
}

void DocumentServer::configure() {
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_->set_read_timeout(kClientTimeoutSeconds, 0);
    server_->set_write_timeout(kClientTimeoutSeconds, 0);
    server_->set_keep_alive_timeout(kClientTimeoutSeconds);
    // The library's listen backlog is built into it (5); the socket it makes is kept here so that
    // bind() can give it ours.
    server_->set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        listenSocket_ = socket;
    });
}

std::string DocumentServer::fileFor(const std::string& requestPath) const {
    if (canonicalRoot_.empty() || !isServedPath(requestPath)) return "";
    // Symbolic links may point anywhere; the resolved file must still lie inside its folder.
    const std::string file = canonical(canonicalRoot_ + requestPath);
    const std::string folder = requestPath.substr(0, requestPath.find('/', 1) + 1);   // "/json/"
    if (file.compare(0, canonicalRoot_.size() + folder.size(), canonicalRoot_ + folder) != 0) return "";
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
    return file;
}

void DocumentServer::route() {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        response.status = 404;
        const std::string file = fileFor(request.path);
        if (file.empty()) return;
        std::ifstream in(file, std::ios::binary);
        if (!in) return;
        std::ostringstream body;
        body << in.rdbuf();
        struct stat info {};
        if (stat(file.c_str(), &info) != 0) return;
        DocumentAnswer::answer(request, response, body.str(), info.st_mtime, contentTypeFor(file));
    });
}

int DocumentServer::bind() {
    if (canonicalRoot_.empty() || !server_->is_valid()) return -1;
    const int port = options_.port == 0 ? server_->bind_to_any_port(kLoopback)
                                        : (server_->bind_to_port(kLoopback, options_.port) ? options_.port : -1);
    // Listening again on the listening socket sets its backlog: a burst of connections waits in
    // the queue instead of being dropped and retried by the clients seconds later.
    if (port > 0 && (listenSocket_ < 0 || ::listen(listenSocket_, kListenBacklog) != 0)) return -1;
    return port;
}

bool DocumentServer::run() {
    return server_->listen_after_bind();
}

void DocumentServer::stop() {
    server_->stop();
}
