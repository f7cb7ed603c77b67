#pragma once
// Debian's nginx (nginx-light) serving a folder on a free loopback port, the way a production
// web server or CDN serves the master documents: static files, ETag and Last-Modified, 304s,
// gzip for JSON. Everything it writes (configuration, pid, temporary files, logs) stays in a
// folder of its own; it is started in the foreground and stopped when the object goes away.
//
//     testsupport::Nginx nginx(folder);
//     if (!nginx.installed()) GTEST_SKIP() << testsupport::Nginx::kNotInstalled;
//     ASSERT_TRUE(nginx.running()) << nginx.errorLog();
//     nginx.url();          // "http://127.0.0.1:PORT"
//     nginx.accessLog();    // one line per request: "URI STATUS BYTES "IF-NONE-MATCH" "ACCEPT-ENCODING""

#include "support/Files.h"
#include "support/MasterServer.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class Nginx {
public:
    static constexpr const char* kNotInstalled =
        "nginx is not installed: this test needs Debian's nginx-light (scripts/setup installs it)";

    static std::string program() {
        for (const char* path : {"/usr/sbin/nginx", "/usr/bin/nginx"}) {
            if (access(path, X_OK) == 0) return path;
        }
        return "";
    }

    explicit Nginx(const std::string& root) {
        if (program().empty()) return;
        port_ = MasterServer::unusedPort();
        const std::string dir = dir_.path();
        std::filesystem::create_directories(dir + "/temp");
        // In the foreground and in one process: it stops with its process, and it reads the
        // served folder as the user running the test (no worker switching to another user).
        std::ofstream(dir + "/nginx.conf")
            << "daemon off;\n"
               "master_process off;\n"
               "pid " << dir << "/nginx.pid;\n"
               "error_log " << dir << "/error.log;\n"
               "events { worker_connections 64; }\n"
               "http {\n"
               "  log_format game escape=none '$request_uri $status $body_bytes_sent \"$http_if_none_match\" \"$http_accept_encoding\"';\n"
               "  access_log " << dir << "/access.log game;\n"
               "  client_body_temp_path " << dir << "/temp/body;\n"
               "  proxy_temp_path " << dir << "/temp/proxy;\n"
               "  fastcgi_temp_path " << dir << "/temp/fastcgi;\n"
               "  uwsgi_temp_path " << dir << "/temp/uwsgi;\n"
               "  scgi_temp_path " << dir << "/temp/scgi;\n"
               "  types { application/json json; }\n"
               "  default_type application/octet-stream;\n"
               "  gzip on;\n"
               "  gzip_types application/json;\n"
               "  server {\n"
               "    listen 127.0.0.1:" << port_ << ";\n"
               "    root " << root << ";\n"
               "  }\n"
               "}\n";
        pid_ = fork();
        if (pid_ == 0) {
            const std::string exe = program();
            const std::string conf = dir + "/nginx.conf";
            const std::string errors = dir + "/error.log";
            execl(exe.c_str(), exe.c_str(), "-p", dir.c_str(), "-c", conf.c_str(), "-e", errors.c_str(), (char*)nullptr);
            _exit(127);
        }
        // Up when it takes a connection; a process that ended meanwhile could not start.
        for (int i = 0; i < 500 && !accepts(); ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        running_ = accepts();
    }

    ~Nginx() {
        if (pid_ <= 0) return;
        kill(pid_, SIGQUIT);   // its graceful stop
        int status = 0;
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (kill(pid_, 0) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    bool installed() const { return !program().empty(); }
    bool running() const { return running_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string accessLog() const { return readFile(dir_.path() + "/access.log"); }
    std::string errorLog() const { return readFile(dir_.path() + "/error.log"); }

private:
    bool accepts() const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    TempDir dir_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool running_ = false;
};

} // namespace testsupport
