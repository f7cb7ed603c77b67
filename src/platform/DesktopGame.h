#pragma once
// The game on the desktop: the application object on the engine's lifecycle, with the desktop
// host standing in for the phone's Java side and the plug-ins. The host's trips out of the app
// (video, browser, posts, the first conversion) go through the desktop loop's own trips, and
// its timers run on every pass of the loop, also while the game is in the background. Scripts
// and the developer console gain the word "seed" (the developer seed, then the terrace).

#include "app/AppDelegate.h"
#include "platform/DesktopHost.h"

#include <memory>

namespace engine { class DesktopLoop; }

namespace platform {

class DesktopGame {
public:
    DesktopGame(engine::DesktopLoop& loop, bool seed);   // seed: the developer seed once the master data is in
    ~DesktopGame();

    DesktopHost& host() { return *host_; }

private:
    std::shared_ptr<DesktopHost> host_;
    AppDelegate app_;
};

} // namespace platform
