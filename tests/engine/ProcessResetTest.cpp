// The shared test main gives every test the process as the test before found it: a listener of
// the application's own left registered fails the test that left it, and the next test of the
// same process finds no listener, a running frame loop, real time, its start's environment and
// no main-thread work waiting. Two disabled tests play the careless test and the next one, in a
// run of this executable of their own.
//
// Story: a gallery test left a listener that captured its local list; the next test's saved
// picture wrote into freed memory, which only a run of the whole binary showed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"

namespace {

constexpr const char* kMark = "ZURURIVA_PROCESS_RESET_MARK";

// The output and exit status of this executable running just the named tests.
struct ChildRun {
    std::string output;
    int status = -1;
};
ChildRun runThisExecutable(const std::string& filter) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter='" + filter + "' 2>&1";
    ChildRun run;
    std::fflush(nullptr);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

} // namespace

TEST(ProcessReset, DISABLED_ACarelessTestLeavesItsStateBehind) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.events().addCustomListener("left-behind", [](engine::CustomEvent*) {});
    runner.stopFrameLoop();
    engine::Clock::addOffsetSeconds(5 * 3600);
    engine::MainThreadQueue::shared().post([] { std::abort(); });
    setenv(kMark, "set by the careless test", 1);
}

TEST(ProcessReset, DISABLED_TheNextTestFindsTheProcessAsItStarted) {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    EXPECT_EQ(runner.events().listenerCount(), 0u);
    EXPECT_TRUE(runner.isFrameLoopRunning());
    EXPECT_EQ(engine::Clock::offsetSeconds(), 0);
    EXPECT_TRUE(engine::MainThreadQueue::shared().empty());
    EXPECT_EQ(std::getenv(kMark), nullptr);
}

TEST(ProcessReset, ALeftListenerFailsItsTestAndTheNextTestStartsClean) {
    const ChildRun run = runThisExecutable("ProcessReset.DISABLED_*");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the test left a listener of the application's own registered (custom event left-behind)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[  FAILED  ] ProcessReset.DISABLED_ACarelessTestLeavesItsStateBehind"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[       OK ] ProcessReset.DISABLED_TheNextTestFindsTheProcessAsItStarted"), std::string::npos)
        << run.output;
}
