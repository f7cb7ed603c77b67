#include "data/CrashHook.h"

#ifdef ZURURIVA_TEST_HOOKS

#include <cstdlib>
#include <unistd.h>

namespace {

bool armedFromEnvironment = false;
long crashAt = 0;       // 0: never
long counted = 0;

void readEnvironmentOnce() {
    if (armedFromEnvironment) return;
    armedFromEnvironment = true;
    if (const char* at = std::getenv("ZURURIVA_CRASH_AT")) {
        crashAt = std::strtol(at, nullptr, 10);
        counted = 0;   // N counts from this first write, as in a process that starts with the variable
    }
}

} // namespace

void CrashHook::beforeWrite() {
    readEnvironmentOnce();
    ++counted;
    // _exit runs no destructors or exit handlers, so nothing can roll back or close the database
    // first.
    if (crashAt > 0 && counted == crashAt) _exit(kExitStatus);
}

void CrashHook::armAt(long n) {
    // Marks the environment as read, so the next write cannot replace n.
    armedFromEnvironment = true;
    crashAt = n;
    counted = 0;
}

long CrashHook::writesCounted() { return counted; }

// The count goes on: a kill test's child reports it when it exits, after its test has ended.
void CrashHook::readEnvironmentAgain() {
    armedFromEnvironment = false;
    crashAt = 0;
}

#endif
