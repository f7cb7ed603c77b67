// The desktop game: a window, or with --headless a scripted run that saves screenshots.
#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DemoApplication.h"
#include "desktop/DesktopGame.h"
#include "desktop/GameWindow.h"
#include "engine/app/Application.h"
#include "engine/host/DesktopLoop.h"
#include "engine/host/HeadlessScript.h"
#include "game/GameStartup.h"

namespace {

int usage(const char* problem) {
    if (problem) std::fprintf(stderr, "zururiva: %s\n", problem);
    std::fprintf(stderr,
                 "usage: zururiva [--demo] [--seed]                          play in a window\n"
                 "       zururiva [--demo] [--seed] --headless --script FILE --shots DIR   scripted run, screenshots into DIR\n"
                 "       zururiva [--demo] [--seed] --script FILE                        the window, the script played first\n"
                 "--demo shows the demo scene instead of the game; --seed starts from the developer seed.\n"
                 "The script format is described in README.md (\"Headless runs and screenshots\").\n");
    return problem ? 64 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are large (the terrace is one 2880 x 1704 picture): each gets its own mapping, given
    // back when the picture goes, instead of glibc's growing threshold keeping freed ones in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    bool headless = false;
    bool demo = false;
    bool seed = false;
    std::string script, shots;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") headless = true;
        else if (a == "--demo") demo = true;
        else if (a == "--seed") seed = true;
        else if (a == "--script" && i + 1 < argc) script = argv[++i];
        else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
        else if (a == "--help" || a == "-h") return usage(nullptr);
        else return usage(("unknown argument '" + a + "'").c_str());
    }
    if (headless && (script.empty() || shots.empty())) return usage("--headless needs --script FILE and --shots DIR");

    GameStartup::configure();   // the folders, the program's name, the screens (the demo uses the folders too)
    engine::DesktopLoop loop;
    DemoApplication demoApp(GameStartup::resourceRoot() + "/demo/demo.csb");   // beside res/
    std::unique_ptr<platform::DesktopGame> game;
    if (demo) {
        if (seed) std::fprintf(stderr, "zururiva: the demo has no developer seed, going on without\n");
        engine::Application::shared().setDelegate(&demoApp);
    } else {
        game = std::make_unique<platform::DesktopGame>(loop, seed);
    }
    std::vector<engine::ScriptStep> steps;
    if (!script.empty()) {
        std::string error;
        if (!engine::HeadlessScript::load(script, steps, error)) {
            std::fprintf(stderr, "zururiva: %s\n", error.c_str());
            return 1;
        }
    }
    if (!headless) return loop.runWindow(platform::GameWindow::options(), steps);
    return loop.runScript(steps, shots);
}
