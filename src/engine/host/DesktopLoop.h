#pragma once
// Runs the application on the desktop: in a window (the player's game) or headless under a
// script (screenshots and tests, no display needed). It calls the application's lifecycle
// (Application::shared()) the way a phone does: launch, trips to the background and back.
// Whatever delegate the program set plays: the game's shell, or a demo.
//
// In the window:
//   - the mouse is one finger; with Ctrl held, a second finger mirrors it around the middle
//     of the screen (pinching);
//   - minimising the window is the trip to the background, restoring it the way back;
//   - ` (backquote) opens the developer console (see DeveloperConsole);
//   - F12 saves a screenshot in the writable folder (its path is printed);
//   - a frame whose picture is the last one's is not drawn again (WindowOptions::drawsEveryFrame
//     turns that off), and in the background, where nothing is drawn, the loop sleeps until an
//     event or the host's next timer (setNextDue).
// Headless: the script's steps run frame by frame (1/60 s each) on an off-screen picture of
// the design size; `shot` writes the frame as drawn into the shots folder.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HeadlessScript.h"
#include "engine/math/Vec2.h"
#include "engine/render/SdlWindow.h"

union SDL_Event;

namespace engine {

class OffscreenSurface;
class SdlCanvas;

class DesktopLoop {
public:
    DesktopLoop();
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    int runWindow(const WindowOptions& options, const std::vector<ScriptStep>& first = {});  // until the window closes (the steps played at launch, a shot into the writable folder); 0, or 2 without a display
    // 0 when every step ran; 1 on the first error; 143 or 130 when SIGTERM or SIGINT ended it
    // (at the next frame, the game ended as when the window closes).
    int runScript(const std::vector<ScriptStep>& steps, const std::string& shotsDir);

    // --- shared by window, script and console ---
    void setEveryPass(std::function<void(double seconds)> work) { everyPass_ = std::move(work); }  // each pass of the loop, also in the background
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    void setCommand(const std::string& usage, Command run);  // a script and console command, "word ARG...": run gets the arguments, gives "" or what went wrong
    void setEventFilter(std::function<bool(const SDL_Event&)> filter) { eventFilter_ = std::move(filter); }  // window events after the console; true: taken
    void setFrameDrawn(std::function<void()> seen) { frameDrawn_ = std::move(seen); }  // after every frame drawn (window and headless)
    // After a launch that failed, the window stays open while this says the program is still telling
    // the player why (its message box), then the loop ends with status 1. Headless runs end at once.
    void setFailedLaunchNotice(std::function<bool()> showing) { failedLaunchNotice_ = std::move(showing); }
    void setNextDue(std::function<double()> due) { nextDue_ = std::move(due); }  // seconds until the per-pass work's next timer; < 0: none
    void enterBackground();                     // the app leaves (frame loop stops in the app's handler)
    void enterForeground();                     // the app comes back
    bool inBackground() const;
    bool resting() const;                       // in the background with nothing of the host showing: the window sleeps
    bool runStep(const ScriptStep& step, std::string& error);  // one script step (console and headless)
    SdlWindow* window() const { return window_.get(); }        // while runWindow runs
    void frames(int count);                     // steps the scene runner that many frames of 1/60 s (fewer once stopping)
    bool stopping() const;                      // a stop signal came during the headless run

private:
    bool nodeCentre(const std::string& name, int tag, Vec2& where, std::string& error) const;  // "" with a tag: any name; -1: any tag
    bool touchableCentre(const std::string& name, int tag, Vec2& where, std::string& error) const;  // and on the screen
    void slide(const Vec2& from, const Vec2& to, double seconds);  // one finger down, along, up
    bool saveShot(const std::string& name, std::string& error);
    void pump(double seconds);                  // the per-pass work and one frame of that length
    void handleMouse(const SDL_Event& e);      // the mouse as one or two fingers
    std::string runLine(const std::string& line);  // a console line; "" or what went wrong

    std::string shotsDir_;
    std::function<void(double)> everyPass_;
    std::map<std::string, Command> commands_;
    std::function<bool(const SDL_Event&)> eventFilter_;
    std::function<void()> frameDrawn_;
    std::function<bool()> failedLaunchNotice_;
    std::function<double()> nextDue_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<OffscreenSurface> offscreen_;
    std::unique_ptr<SdlWindow> window_;
    bool mouseDown_ = false;
    bool mirrored_ = false;
};

} // namespace engine
