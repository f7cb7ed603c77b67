#pragma once
// A loopback port that takes connections and never answers: the kernel completes the handshake
// into the listen backlog, nobody reads. For requests that must end on the client's total timeout.
// `closedPort()` gives a port nobody listens on (connection refused).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    static int closedPort() {
        SilentServer taken;  // bound and listening, then closed: nothing answers there now
        const int port = taken.port();
        close(taken.fd_);
        taken.fd_ = -1;
        return port;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace testsupport
