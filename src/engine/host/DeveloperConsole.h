#pragma once
// The developer console of the game's window: ` (backquote) opens it, what is typed shows in
// the title bar, Enter runs it as a line of the headless script language ("clock 5h" moves the
// game clock forward, "tap name", "shot here"), Escape closes it. Results go to stdout.

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class DeveloperConsole {
public:
    using RunLine = std::function<std::string(const std::string& line)>;  // "" when it ran, else what went wrong

    DeveloperConsole(SDL_Window* window, std::string title, RunLine run);
    bool handle(const SDL_Event& e);      // true when the console took the event (keys and text while open)
    bool isOpen() const { return open_; }

private:
    void setOpen(bool open);
    void showLine();

    SDL_Window* window_;
    std::string title_;
    RunLine run_;
    bool open_ = false;
    std::string line_;
};

} // namespace engine
