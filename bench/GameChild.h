#pragma once
// What a benchmark sets in its child before it runs build/zururiva: a data folder of the
// child's own, the build's res/, the master-data server at masterHost (for both documents), no
// browser and no sound card; no key and no settings file from outside, so the game makes its
// own on the first start as a player's would. The caller adds the video driver and the rest.
//
//     if (fork() == 0) { bench::setGameChildEnvironment(folder, server.url()); execl(...); }

#include <cstdlib>
#include <string>

namespace bench {

inline void setGameChildEnvironment(const std::string& folder, const std::string& masterHost) {
    setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
    setenv("ZURURIVA_RES_DIR", ZURURIVA_BINARY_DIR, 1);
    setenv("ZURURIVA_MASTER_HOST", masterHost.c_str(), 1);
    setenv("ZURURIVA_CONTENT_HOST", masterHost.c_str(), 1);
    setenv("ZURURIVA_DESKTOP_BROWSER", "off", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("ZURURIVA_DB_KEY");
    unsetenv("ZURURIVA_CONFIG");
}

} // namespace bench
