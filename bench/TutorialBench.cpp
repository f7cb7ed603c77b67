// The whole game from an empty folder: scripts/play-demo.txt (first launch, every tutorial
// stage, the terrace proper, five hours away) played by the real executable headless, on two
// cores, against the shipped master data on loopback. Beside it, in the same run and on the same
// two cores, the bare start (an empty script on an empty folder).

#include "GameChild.h"
#include "Targets.h"

#include "support/MasterServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The first two processors this process may use: the game gets those and no more.
void keepToTwoCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    sched_setaffinity(0, sizeof two, &two);
}

// Seconds from the start of the game on a fresh folder with the script to its end; -1 on failure.
double playSeconds(const std::string& script, const std::string& masterHost) {
    std::string pattern = (std::filesystem::temp_directory_path() / "first-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return -1;
    const std::string folder = pattern;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        keepToTwoCores();
        bench::setGameChildEnvironment(folder, masterHost);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string game = std::string(ZURURIVA_BINARY_DIR) + "/zururiva";
        const std::string shots = folder + "/shots";
        execl(game.c_str(), game.c_str(), "--headless", "--script", script.c_str(), "--shots", shots.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_FirstRunScript(benchmark::State& state) {
    testsupport::MasterServer server;
    const std::string empty = (std::filesystem::temp_directory_path() / "first-run-empty.txt").string();
    { FILE* f = std::fopen(empty.c_str(), "w"); if (f) std::fclose(f); }
    if (!server.running()) {
        bench::fail(state, "the master-data server did not start");
        return;
    }
    for (auto _ : state) {
        const double bare = playSeconds(empty, server.url());
        const double tour = playSeconds(std::string(ZURURIVA_SOURCE_DIR) + "/scripts/play-demo.txt", server.url());
        if (bare < 0 || tour < 0) {
            bench::fail(state, "a run did not end well");
            break;
        }
        state.counters["bare_s"] = bare;
        state.counters["tour_s"] = tour;
        std::ostringstream target;
        target.precision(3);
        target << "target < 60 on 2 cores; the bare start " << bare << " s";
        bench::reportTarget("first_run_script_s", tour, "s", target.str());
    }
    std::remove(empty.c_str());
}

} // namespace

BENCHMARK(BM_FirstRunScript)->Iterations(1)->Unit(benchmark::kSecond);
