/*
 * Turns SDL key and text events into an edited command line, with the window title as its display.
 * Events come in through handle(), which gathers text in line_ while the console is open; Enter
 * passes that text to the run_ callback. Opening and closing go through setOpen(), which keeps the
 * flag, SDL's text input and the title in step.
 */
#include "engine/host/DeveloperConsole.h"

#include <SDL.h>

#include <cstdio>

#include "engine/app/Application.h"

namespace engine {

namespace {
const char* program() { return Application::shared().getProgramName().c_str(); }
} // namespace

DeveloperConsole::DeveloperConsole(SDL_Window* window, std::string title, RunLine run)
    : window_(window), title_(std::move(title)), run_(std::move(run)) {
    SDL_StopTextInput();  // typing goes nowhere until the console is open
}

void DeveloperConsole::setOpen(bool open) {
    open_ = open;
    line_.clear();
    if (open) SDL_StartTextInput();
    else SDL_StopTextInput();
    showLine();
}

void DeveloperConsole::showLine() {
    SDL_SetWindowTitle(window_, open_ ? ("console> " + line_).c_str() : title_.c_str());
}

bool DeveloperConsole::handle(const SDL_Event& e) {
    if (!open_) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKQUOTE) {
            setOpen(true);
            return true;
        }
        return false;
    }
    if (e.type == SDL_TEXTINPUT) {
        if (std::string(e.text.text) != "`") line_ += e.text.text;  // the key that opened the console
        showLine();
        return true;
    }
    // Key releases and mouse events are passed on even while the console is open.
    if (e.type != SDL_KEYDOWN) return false;
    switch (e.key.keysym.sym) {
    case SDLK_ESCAPE:
        setOpen(false);
        break;
    case SDLK_BACKSPACE:
        if (!line_.empty()) line_.pop_back();
        showLine();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
        std::string line = line_;
        std::string error = run_(line);
        std::printf("%s console: %s%s%s\n", program(), line.c_str(), error.empty() ? "" : ": ", error.c_str());
        std::fflush(stdout);
        setOpen(false);
        break;
    }
    default:
        break;
    }
    // A key press without a meaning here still counts as taken.
    return true;
}

} // namespace engine
