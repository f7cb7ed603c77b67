// The game's memory over a tour of every screen (bench/every-screen-tour.txt), played twice in
// one game by the real executable, seeded, against the master-data server on loopback. After
// each tour the game prints its resident and peak memory (the script's `memory` command):
//   - headless: the peak over both tours (VmHWM), and how much the resident size grew from the
//     end of the first tour to the end of the second;
//   - in a window of a virtual display (Xvfb, Mesa's software GL, where renderer textures live
//     too), the waits in real time: the growth.
// A screen left behind must give back what only it used, so the second tour ends where the
// first did.

#include "GameChild.h"
#include "Targets.h"

#include "host/VirtualDisplay.h"
#include "support/MasterServer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TourMemory {
    std::map<std::string, double> residentMb, peakMb;   // by the name `memory` was given
    int status = -1;
};

// The tour twice, "memory tour-1" and "memory tour-2" after each, in a game of its own.
TourMemory playTwice(const std::string& folder, const std::string& master, const std::string& display) {
    std::ifstream tourFile(std::string(ZURURIVA_SOURCE_DIR) + "/bench/every-screen-tour.txt");
    const std::string tour((std::istreambuf_iterator<char>(tourFile)), {});
    const std::string script = folder + ".script", out = folder + ".out";
    std::ofstream(script) << tour << "memory tour-1\n" << tour << "memory tour-2\n";
    TourMemory memory;
    if (tour.empty()) return memory;
    const pid_t pid = fork();
    if (pid == 0) {
        bench::setGameChildEnvironment(folder, master);
        const int to = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(to, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string game = std::string(ZURURIVA_BINARY_DIR) + "/zururiva";
        const std::string shots = folder + "/shots";
        if (display.empty()) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            execl(game.c_str(), game.c_str(), "--seed", "--headless", "--script", script.c_str(), "--shots", shots.c_str(),
                  static_cast<char*>(nullptr));
        } else {
            // The window stays open after the script: the second report ends the measurement.
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("LP_NUM_THREADS", "2", 1);
            execl(game.c_str(), game.c_str(), "--seed", "--script", script.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    if (pid < 0) return memory;
    auto read = [&] {
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            // memory tour-1: resident 110988 kB, peak 119784 kB
            char name[64] = {};
            double resident = 0, peak = 0;
            if (std::sscanf(line.c_str(), "memory %63[^:]: resident %lf kB, peak %lf kB", name, &resident, &peak) == 3) {
                memory.residentMb[name] = resident / 1024.0;
                memory.peakMb[name] = peak / 1024.0;
            }
        }
    };
    int status = 0;
    if (display.empty()) {
        waitpid(pid, &status, 0);
    } else {
        for (int i = 0; i < 3000 && memory.residentMb.count("tour-2") == 0; ++i) {   // at most 5 minutes
            usleep(100 * 1000);
            read();
            if (waitpid(pid, &status, WNOHANG) == pid) break;
        }
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        status = 0;
    }
    memory.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    read();
    return memory;
}

void BM_TourMemory(benchmark::State& state) {
    testsupport::MasterServer server;
    hosttest::VirtualDisplay display;
    const std::string root = (std::filesystem::temp_directory_path() / ("tour-memory-" + std::to_string(getpid()))).string();
    if (!server.running() || !display.running()) {
        bench::fail(state, "no master-data server or virtual display (Xvfb)");
        return;
    }
    for (auto _ : state) {
        std::filesystem::create_directories(root + "/headless");
        std::filesystem::create_directories(root + "/window");
        TourMemory headless = playTwice(root + "/headless", server.url(), "");
        TourMemory window = playTwice(root + "/window", server.url(), display.name());
        if (headless.status != 0 || headless.residentMb.size() < 2 || window.residentMb.size() < 2) {
            bench::fail(state, "a tour did not play to its end");
            break;
        }
        const double growth = headless.residentMb["tour-2"] - headless.residentMb["tour-1"];
        const double windowGrowth = window.residentMb["tour-2"] - window.residentMb["tour-1"];
        state.counters["peak_mb"] = headless.peakMb["tour-2"];
        std::ostringstream ends;
        ends.precision(4);
        ends << "resident " << headless.residentMb["tour-1"] << " then " << headless.residentMb["tour-2"] << " MB; target <= 5";
        std::ostringstream windowEnds;
        windowEnds.precision(4);
        windowEnds << "resident " << window.residentMb["tour-1"] << " then " << window.residentMb["tour-2"] << " MB; target <= 10";
        bench::reportTarget("tour_peak_mb", headless.peakMb["tour-2"], "MB", "headless, both tours; target < 150");
        bench::reportTarget("tour_growth_mb", growth, "MB", ends.str());
        bench::reportTarget("window_tour_growth_mb", windowGrowth, "MB", windowEnds.str());
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace

BENCHMARK(BM_TourMemory)->Iterations(1)->Unit(benchmark::kSecond);
