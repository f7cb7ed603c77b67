// The game at rest in its window, on the real executable (build/zururiva) in a window of a
// virtual display of its own (Xvfb), drawn through SDL's X11 driver by Mesa's software GL with
// two rasteriser threads, as on the two-core CI machine, so that figures compare across machines.
// Each figure is the processor time of the whole process (every thread) over 10 s, after the
// first 5 s, as a percentage of one core:
//   - idle: the seeded terrace (three toys placed, food served, the video offer on the TV, whose
//     icon sways and whose balloon pulses; no visitor yet: they come while the player is away);
//   - idle, every frame: the same, with draw_every_frame=1, which draws each frame whole as the
//     window always did: the reference;
//   - background: the same terrace after the trip to the background (the script's `background`,
//     as minimising the window does).

#include "GameChild.h"
#include "Targets.h"

#include "host/VirtualDisplay.h"
#include "support/MasterServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Processor seconds the process has used so far, all its threads.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t end = text.rfind(')');   // the name may hold spaces
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {   // fields are numbered from 1; the state is 3
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) {
            stime = std::atoll(field.c_str());
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game in a window on the display, seeded, with the script played over real time (or none),
// and settings given as variables. Its pid, or -1.
pid_t startWindowGame(const std::string& display, const std::string& folder, const std::string& master,
                      const std::string& script, const std::vector<std::string>& settings) {
    std::string scriptFile;
    if (!script.empty()) {
        scriptFile = folder + ".script";
        std::ofstream(scriptFile) << script;
    }
    const pid_t pid = fork();
    if (pid != 0) return pid;
    bench::setGameChildEnvironment(folder, master);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LP_NUM_THREADS", "2", 1);
    for (const std::string& s : settings) putenv(const_cast<char*>(s.c_str()));
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string game = std::string(ZURURIVA_BINARY_DIR) + "/zururiva";
    if (scriptFile.empty()) {
        execl(game.c_str(), game.c_str(), "--seed", static_cast<char*>(nullptr));
    } else {
        execl(game.c_str(), game.c_str(), "--seed", "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
}

// % of one core the game takes over 10 s after its first 5 s; -1 when it did not last.
double restingPercent(const std::string& display, const std::string& root, const std::string& master,
                      const std::string& script, const std::vector<std::string>& settings) {
    static int made = 0;
    const std::string folder = root + "/game-" + std::to_string(++made);
    std::filesystem::create_directories(folder);
    const pid_t pid = startWindowGame(display, folder, master, script, settings);
    if (pid < 0) return -1;
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double before = cpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double after = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (before < 0 || after < 0) return -1;
    return (after - before) / wall * 100.0;
}

void BM_WindowRest(benchmark::State& state) {
    hosttest::VirtualDisplay display;
    testsupport::MasterServer server;
    const std::string root = (std::filesystem::temp_directory_path() / ("window-rest-" + std::to_string(getpid()))).string();
    if (!display.running() || !server.running()) {
        bench::fail(state, "no virtual display (Xvfb) or master-data server");
        return;
    }
    for (auto _ : state) {
        const double idle = restingPercent(display.name(), root, server.url(), "", {});
        const double everyFrame = restingPercent(display.name(), root, server.url(), "", {"ZURURIVA_DRAW_EVERY_FRAME=1"});
        const double away = restingPercent(display.name(), root, server.url(), "wait 3s\nexpect button_shop\nbackground\n", {});
        if (idle < 0 || everyFrame < 0 || away < 0) {
            bench::fail(state, "the game did not keep running in its window");
            break;
        }
        state.counters["idle_pct"] = idle;
        state.counters["every_frame_pct"] = everyFrame;
        state.counters["background_pct"] = away;
        bench::reportTarget("window_idle_cpu_pct", idle, "%", "target <= 50");
        bench::reportTarget("window_idle_every_frame_cpu_pct", everyFrame, "%", "every frame drawn whole, the reference");
        bench::reportTarget("window_idle_vs_every_frame", everyFrame > 0 ? idle / everyFrame : 0, "", "target <= 0.5");
        bench::reportTarget("window_background_cpu_pct", away, "%", "target <= 2");
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace

BENCHMARK(BM_WindowRest)->Iterations(1)->Unit(benchmark::kSecond);
