/*
 * Checks an address and starts the browser command with it as a separate process, while a detached
 * thread waits for that process to end.
 */
#include "platform/DesktopBrowser.h"

#include <cctype>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

bool DesktopBrowser::isOpenable(const std::string& address) {
    std::string lower;
    for (unsigned char c : address) {
        if (std::iscntrl(c) || std::isspace(c)) return false;
        lower += static_cast<char>(std::tolower(c));
    }
    size_t rest = 0;
    if (lower.rfind("http://", 0) == 0) rest = 7;
    else if (lower.rfind("https://", 0) == 0) rest = 8;
    else return false;
    return rest < lower.size() && lower[rest] != '/';   // a host follows the scheme
}

bool DesktopBrowser::open(const std::string& address, const std::string& command) {
    if (!isOpenable(address)) {
        std::fprintf(stderr, "desktop host: browser: only http and https addresses are opened\n");
        return false;
    }
    // Counts as opened although nothing starts, so DesktopHost still plays its browser trip with
    // "off".
    if (command.empty() || command == "off") return true;
    std::string program = command;
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "desktop host: browser: %s cannot be started\n", program.c_str());
        return false;
    }
    // The browser command returns on its own; reap it without holding up the game.
    std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
    return true;
}

} // namespace platform
