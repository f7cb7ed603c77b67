#pragma once
// The game on the desktop: the application object on the engine's lifecycle, with the desktop
// host standing in for the phone's Java side and the plug-ins. The host's trips out of the app
// (the video, the first conversion; pages and posts under phone trips) go through the desktop
// loop's own trips, and its timers run on every pass of the loop, also while the game is in the
// background. What the
// host shows (ads, video, indicator, text field) is the scene runner's overlay, which takes its
// own touches; the text field takes typed text (an input method's too) while its keyboard is
// open. Scripts and the developer console gain the words "seed" (the developer seed, then the
// terrace), "progress N" and "called NAME" (checks of the stored tutorial progress and of the
// platform calls made). Whoever makes it has called GameStartup::configure() first (main does, before the
// demo or the game is chosen).

#include "app/AppDelegate.h"
#include "engine/base/RefPtr.h"
#include "platform/DesktopHost.h"
#include "platform/DesktopOverlay.h"

#include <memory>

union SDL_Event;
namespace engine { class DesktopLoop; }

namespace platform {

class DesktopGame {
public:
    DesktopGame(engine::DesktopLoop& loop, bool seed);   // seed: the developer seed once the master data is in
    ~DesktopGame();

    void pass(double seconds);              // one pass of the loop: the host's timers, the overlay
    bool handleEvent(const SDL_Event& e);   // typing into the text field; true when taken

    DesktopHost& host() { return *host_; }
    DesktopOverlay& overlay() { return *overlay_; }

private:
    std::shared_ptr<DesktopHost> host_;
    engine::RefPtr<DesktopOverlay> overlay_;
    AppDelegate app_;
    bool typing_ = false;                   // SDL's text input is on for the field
    size_t calledFrom_ = 0;                 // the call log's lines a "called" check has looked at
};

} // namespace platform
