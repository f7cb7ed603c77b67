#pragma once
// A private X display for window tests (Xvfb, installed by scripts/setup): started on a free
// display number, stopped when the object goes.

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hosttest {

class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int n = 91; n < 140 && pid_ <= 0; ++n) {
            if (exists("/tmp/.X" + std::to_string(n) + "-lock") || exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            std::string display = ":" + std::to_string(n);
            pid_t pid = fork();
            if (pid == 0) {
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            // ready once its socket is there (or gone for good)
            for (int i = 0; i < 100; ++i) {
                if (exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    pid_ = pid;
                    name_ = display;
                    return;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;  // it did not start (number taken)
                usleep(50 * 1000);
            }
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& name() const { return name_; }  // for DISPLAY, e.g. ":91"

private:
    static bool exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    pid_t pid_ = -1;
    std::string name_;
};

} // namespace hosttest
