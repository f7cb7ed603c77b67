#pragma once
// Opening a page outside the game on the desktop: only http and https addresses, handed to the
// browser command (a setting, "xdg-open" by default) as one argument, never through a shell.
// With the command "off" (as in tests) nothing is opened.

#include <string>

namespace platform {

class DesktopBrowser {
public:
    static bool isOpenable(const std::string& address);          // http(s), a host, no spaces or control characters
    static bool open(const std::string& address, const std::string& command);  // false when refused or not started
};

} // namespace platform
