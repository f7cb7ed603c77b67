#pragma once
// Starts the real master-data server (zururiva-master from the build) on a free loopback port and
// stops it with SIGTERM when the object goes away. By default it serves the shipped documents
// (server/masterdata); give another folder to serve documents a test wrote itself.
//
//   testsupport::MasterServer server;                  // shipped documents
//   setenv("ZURURIVA_MASTER_HOST", server.url().c_str(), 1);
//   testsupport::MasterServer custom(dir.path());      // a folder of the test's own
//   testsupport::MasterServer tls(dir.path(), "cert.pem", "key.pem");  // HTTPS
//   testsupport::MasterServer fixed(root, "", "", 8642);               // a port of the caller's choice

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class MasterServer {
public:
    static std::string shippedDocuments() { return std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata"; }
    static std::string program() { return std::string(ZURURIVA_BINARY_DIR) + "/zururiva-master"; }

    // `zururiva-master --check FILE`, as the designer runs it: its exit status (-1 when it did not
    // run to an exit) and what it printed.
    struct CheckRun {
        int status = -1;
        std::string output;
    };
    static CheckRun check(const std::string& file) {
        CheckRun run;
        const std::string command = program() + " --check '" + file + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    explicit MasterServer(const std::string& root = shippedDocuments(), const std::string& certFile = "",
                          const std::string& keyFile = "", int port = 0) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string exe = program();
            const std::string portText = std::to_string(port);
            if (certFile.empty()) {
                execl(exe.c_str(), exe.c_str(), "--root", root.c_str(), "--port", portText.c_str(), (char*)nullptr);
            } else {
                execl(exe.c_str(), exe.c_str(), "--root", root.c_str(), "--port", portText.c_str(), "--cert",
                      certFile.c_str(), "--key", keyFile.c_str(), (char*)nullptr);
            }
            _exit(127);
        }
        close(out[1]);
        // The first line names the address: "zururiva-master: serving DIR on http://127.0.0.1:PORT".
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const auto scheme = line.rfind(" on ");
        if (scheme != std::string::npos) url_ = line.substr(scheme + 4);
        const auto colon = url_.rfind(':');
        if (colon != std::string::npos) port_ = std::atoi(url_.c_str() + colon + 1);
    }

    ~MasterServer() { stop(); }
    MasterServer(const MasterServer&) = delete;
    MasterServer& operator=(const MasterServer&) = delete;

    bool running() const { return pid_ > 0 && port_ > 0; }
    int port() const { return port_; }
    const std::string& url() const { return url_; }  // "http://127.0.0.1:PORT", no trailing "/"

    // SIGTERM, then the exit status (0 for a clean stop), or -1 when it was not running. A server
    // that has not stopped after five seconds is killed (and reports -1), so a stuck stop fails
    // the test that made it instead of hanging the whole run.
    int stop() {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 500 && (done = waitpid(pid_, &status, WNOHANG)) == 0; ++i) usleep(10 * 1000);
        if (done == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A loopback port nobody listens on now, below the range the system hands out for port 0, so
    // that no server or client of a test running beside this one takes it before the caller
    // starts a server there.
    static int unusedPort() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int port = 20000 + static_cast<int>((getpid() * 7919u + attempt * 104729u) % 12000u);
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0) return 0;
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (free) return port;
        }
        return 0;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string url_;
};

} // namespace testsupport
