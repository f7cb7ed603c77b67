// The launch as a player feels it, measured on the real executable (build/zururiva) headless,
// each figure the median of five launches, next to a baseline in the same run: the same
// executable with an empty script on an existing data folder, no master-data server (the bare
// start: the process, the store opened with its kept key, the first frame; a floor below the
// launches).
//   - first frame: process start to the first drawn frame, on an existing data folder (a seeded
//     player with the master data in, as the terrace launches below leave it);
//   - to the terrace: process start to the first drawn frame of the terrace, a fresh folder with
//     the developer seed and the master data from zururiva-master on loopback;
//   - peak memory: the launch's peak resident memory, with the terrace drawn.
// The game writes when it drew those frames (ZURURIVA_LAUNCH_REPORT, desktop/LaunchReport.h)
// on the monotonic clock this process reads too.

#include "Targets.h"

#include "support/MasterServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLaunches = 5;

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The build folder: the game, the server and res/.
std::string buildDir() { return ZURURIVA_BINARY_DIR; }

std::string freshFolder(const std::string& under) {
    std::string pattern = under + "/launch-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

struct Launch {
    double firstFrameMs = -1;    // process start to the first drawn frame; -1 when none was drawn
    double terraceMs = -1;       // to the first drawn frame of the terrace
    double peakMb = 0;           // peak resident memory
    int status = -1;
};

// Starts the game headless on folder with the script text, waits for it to end and reads when
// it drew its frames.
Launch launchGame(const std::string& folder, const std::string& scriptText, const std::vector<std::string>& flags,
                  const std::string& masterHost) {
    const std::string dir = buildDir();
    const std::string script = folder + ".script";   // beside the folder, not in it
    const std::string report = folder + ".report";
    std::ofstream(script) << scriptText;
    std::filesystem::remove(report);

    const long long start = monotonicNanoseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
        setenv("ZURURIVA_RES_DIR", dir.c_str(), 1);
        setenv("ZURURIVA_LAUNCH_REPORT", report.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("ZURURIVA_DB_KEY");   // the game makes its own on first start
        unsetenv("ZURURIVA_CONFIG");
        if (masterHost.empty()) {
            unsetenv("ZURURIVA_MASTER_HOST");
            unsetenv("ZURURIVA_CONTENT_HOST");
        } else {
            setenv("ZURURIVA_MASTER_HOST", masterHost.c_str(), 1);
            setenv("ZURURIVA_CONTENT_HOST", masterHost.c_str(), 1);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string game = dir + "/zururiva";
        const std::string shots = folder + "/shots";
        std::vector<const char*> argv = {game.c_str()};
        for (const std::string& f : flags) argv.push_back(f.c_str());
        for (const char* a : {"--headless", "--script", script.c_str(), "--shots", shots.c_str()}) argv.push_back(a);
        argv.push_back(nullptr);
        execv(game.c_str(), const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    Launch launch;
    if (pid < 0) return launch;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    launch.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    launch.peakMb = usage.ru_maxrss / 1024.0;

    std::ifstream in(report);
    std::string what;
    long long at = 0;
    while (in >> what >> at) {
        const double ms = (at - start) / 1e6;
        if (what == "first_frame") launch.firstFrameMs = ms;
        if (what == "terrace_frame") launch.terraceMs = ms;
    }
    return launch;
}

void BM_Launch(benchmark::State& state) {
    const std::string root = freshFolder(std::filesystem::temp_directory_path().string());
    testsupport::MasterServer server;   // the shipped documents
    if (root.empty() || !server.running()) {
        bench::fail(state, "could not make a folder or start the master-data server");
        return;
    }
    // The bare start's folder exists: a first launch made its store, key and settings.
    const std::string existing = freshFolder(root);
    if (launchGame(existing, "", {}, "").status != 0) {
        bench::fail(state, "the first launch on the bare start's folder failed");
        return;
    }
    for (auto _ : state) {
        std::vector<double> bare, bareMb, first, terrace, terraceMb;
        std::vector<std::string> failedLaunches;
        std::string seeded;
        for (int i = 0; i < kLaunches; ++i) {
            const Launch b = launchGame(existing, "", {}, "");
            if (b.status != 0) failedLaunches.push_back("the bare start ended with status " + std::to_string(b.status));
            if (b.firstFrameMs >= 0) bare.push_back(b.firstFrameMs);
            bareMb.push_back(b.peakMb);
            // Three seconds of frames: the logo, the master data from the server, the catch-up, the fade.
            seeded = freshFolder(root);
            const Launch t = launchGame(seeded, "wait 3s\n", {"--seed"}, server.url());
            if (t.status != 0) failedLaunches.push_back("the launch to the terrace ended with status " + std::to_string(t.status));
            if (t.terraceMs >= 0) terrace.push_back(t.terraceMs);
            terraceMb.push_back(t.peakMb);
        }
        for (int i = 0; i < kLaunches; ++i) {
            const Launch f = launchGame(seeded, "", {}, server.url());
            if (f.status != 0) failedLaunches.push_back("the launch on an existing folder ended with status " + std::to_string(f.status));
            if (f.firstFrameMs >= 0) first.push_back(f.firstFrameMs);
        }
        if (!failedLaunches.empty()) {
            bench::fail(state, failedLaunches.front());
            break;
        }
        if (bare.size() < kLaunches || terrace.size() < kLaunches || first.size() < kLaunches) {
            bench::fail(state, "a launch drew no frame, or never the terrace");
            break;
        }
        const double bareMs = median(bare);
        std::ostringstream bareText;
        bareText.precision(3);
        bareText << "the bare start " << bareMs << " ms, " << median(bareMb) << " MB; ";
        state.counters["bare_ms"] = bareMs;
        state.counters["terrace_ms"] = median(terrace);
        bench::reportTarget("launch_bare_first_frame_ms", bareMs, "ms", "baseline: empty script, existing data folder, no server");
        bench::reportTarget("launch_first_frame_vs_bare", bareMs > 0 ? median(first) / bareMs : 0, "",
                            bareText.str() + "existing folder, for reference");
        bench::reportTarget("launch_to_terrace_ms", median(terrace), "ms", bareText.str() + "for reference");
        bench::reportTarget("launch_peak_mb", *std::max_element(terraceMb.begin(), terraceMb.end()), "MB",
                            "largest of the terrace launches; target < 150");
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace

BENCHMARK(BM_Launch)->Iterations(1)->Unit(benchmark::kMillisecond);
