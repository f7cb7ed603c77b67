#pragma once
// Runs a piece of a test in a forked child process and reports how it ended. The kill tests use
// it so that a process can die in the middle of a change (CrashHook) while the test goes on.
// Fork before the parent has opened the game database: the child then starts as fresh as a
// new launch of the game.
//
//     const int status = testsupport::runInChild([] { CrashHook::armAt(2); buyToy(); });
//     // 0: the work completed; CrashHook::kExitStatus: it died at the armed write
//
// A child's failed test assertions never reach the parent, so a child whose body made the
// engine report a missed lookup or a bad call (outside an ExpectedError scope) ends with
// kChildMissedLookup instead of 0.
//
// A child that dies mid-change never runs its destructors, so the temporary folders it made
// would stay behind. Its TMPDIR is therefore a folder of the parent's, removed once it has ended.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "support/TempDir.h"

namespace testsupport {

constexpr int kChildMissedLookup = 97;

// The child's exit status (0 when body returned), 128 + signal when a signal ended it, -1 on failure.
inline int runInChild(const std::function<void()>& body) {
    const TempDir childTemp;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!childTemp.path().empty()) setenv("TMPDIR", childTemp.path().c_str(), 1);
        const int missesBefore = engine::Log::failureCount();
        body();
        std::fflush(nullptr);
        _exit(engine::Log::failureCount() > missesBefore ? kChildMissedLookup : 0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace testsupport
