#include "desktop/DesktopGame.h"

#include "desktop/LaunchReport.h"

#include "app/DeveloperSeed.h"
#include "app/SceneManager.h"
#include "data/UserStatusDAO.h"
#include "engine/app/Application.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Display.h"
#include "engine/host/DesktopLoop.h"
#include "engine/host/HeadlessScript.h"
#include "platform/PlatformServices.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace platform {

DesktopGame::DesktopGame(engine::DesktopLoop& loop, bool seed)
    : host_(std::make_shared<DesktopHost>()), overlay_(DesktopOverlay::create(*host_)) {
    PlatformServices::useDesktopHost(host_);
    host_->setLifecycle([&loop] { loop.enterBackground(); }, [&loop] { loop.enterForeground(); });
    loop.setEveryPass([this](double seconds) { pass(seconds); });
    loop.setNextDue([this] { return host_->secondsUntilDue(); });
    loop.setEventFilter([this](const SDL_Event& e) { return handleEvent(e); });
    if (LaunchReport::requested()) loop.setFrameDrawn([] { LaunchReport::frameDrawn(); });
    // A store that cannot open ends the game, once the player has closed the box that says so.
    loop.setFailedLaunchNotice([this] { return host_->messageBox() != nullptr; });

    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.setOverlay(overlay_.get());
    runner.setTouchFilter([this](engine::SceneRunner::TouchPhase phase, int, const engine::Vec2& where) {
        return overlay_->takeTouch(phase, where);
    });

    if (seed) DeveloperSeed::requestAtStart();
    // "seed" in a script or the developer console: the seeded player, shown on the terrace.
    loop.setCommand("seed", [](const std::vector<std::string>&) {
        if (!DeveloperSeed::apply()) return std::string("no master data yet: seed once the terrace shows");
        SceneManager::switchManager(EnumList::kSceneTerrace);
        return std::string();
    });
    // "memory NAME": one line on the standard output with the resident and the peak memory now
    // (the memory benchmarks read it after each tour).
    loop.setCommand("memory NAME", [](const std::vector<std::string>& args) {
        std::ifstream status("/proc/self/status");
        std::string resident = "?", peak = "?";
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) resident = line.substr(6);
            if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
        }
        auto trimmed = [](std::string s) { return s.erase(0, s.find_first_not_of(" \t")); };
        std::printf("memory %s: resident %s, peak %s\n", args[0].c_str(), trimmed(resident).c_str(), trimmed(peak).c_str());
        std::fflush(stdout);
        return std::string();
    });
    // "progress N": the run goes on only while the stored tutorial progress is N.
    loop.setCommand("progress N", [](const std::vector<std::string>& args) {
        char* end = nullptr;
        const long wanted = std::strtol(args[0].c_str(), &end, 10);
        if (args[0].empty() || *end != '\0') return "progress needs a whole number, not '" + engine::HeadlessScript::excerpt(args[0]) + "'";
        UserStatusDAO* status = UserStatusDAO::getInstance();
        const int stored = status->intOf(status->getDataById(1), "tutorial_flag");
        if (stored == wanted) return std::string();
        return "the tutorial progress is " + std::to_string(stored) + ", not " + args[0];
    });
    // "called NAME": the run goes on only when the game called NAME on the platform (or the
    // host logged it: host.tripOut...) since the script's last "called" line, or since the
    // launch. It tells what was asked for where nothing shows (an interstitial with no fill).
    calledFrom_ = host_->log().lines().size();
    loop.setCommand("called NAME", [this](const std::vector<std::string>& args) {
        const std::vector<std::string> lines = host_->log().lines();
        const std::string wanted = "\"call\":" + DesktopCallLog::quote(args[0]);
        bool found = false;
        for (size_t i = calledFrom_; i < lines.size() && !found; ++i) found = lines[i].find(wanted) != std::string::npos;
        const size_t from = calledFrom_;
        calledFrom_ = lines.size();
        if (found) return std::string();
        return "no call " + args[0] + " among the " + std::to_string(lines.size() - from) + " since the last check";
    });
    engine::Application::shared().setDelegate(&app_);
}

DesktopGame::~DesktopGame() {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.setTouchFilter(nullptr);
    runner.setOverlay(nullptr);
    engine::Application::shared().setDelegate(nullptr);
    PlatformServices::reset();
}

void DesktopGame::pass(double seconds) {
    // The host goes first, so the overlay syncs with what this pass's timers changed.
    host_->update(seconds);
    overlay_->sync(seconds);
    // The window's text input follows the field's keyboard (the input method shows by the field).
    const bool wanted = host_->textField().visible() && host_->textField().keyboardOpen();
    // SDL is called only when the wanted state changes, and not at all while its video part is not
    // running.
    if (SDL_WasInit(SDL_INIT_VIDEO) && wanted != typing_) {
        if (wanted) {
            // The input method's candidate list opens by the field (window pixels, from the top).
            const DesktopTextField& field = host_->textField();
            const float sx = engine::Display::shared().getScaleX(), sy = engine::Display::shared().getScaleY();
            SDL_Rect where{static_cast<int>(field.x() * sx), static_cast<int>(field.yFromTop() * sy),
                           static_cast<int>(field.width() * sx), static_cast<int>(field.height() * sy)};
            SDL_SetTextInputRect(&where);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    typing_ = wanted;
}

bool DesktopGame::handleEvent(const SDL_Event& e) {
    DesktopTextField& field = host_->textField();
    if (!field.visible() || !field.keyboardOpen()) return false;
    if (e.type == SDL_TEXTINPUT) {
        field.type(e.text.text);
        return true;
    }
    if (e.type == SDL_KEYDOWN) {
        // SDL sends no text event for these keys, so they are taken as key presses; letter keys
        // return false here and their text arrives as SDL_TEXTINPUT.
        if (e.key.keysym.sym == SDLK_BACKSPACE) field.backspace();
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) field.type("\n");
        else return false;
        return true;
    }
    return false;
}

} // namespace platform
