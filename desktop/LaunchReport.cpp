/*
 * Appends a timestamped line to the report file for the first drawn frame and for the first one
 * with the terrace running, using two flags that last for the whole process.
 */
#include "desktop/LaunchReport.h"

#include "terrace/TerraceScene.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const char* reportPath() {
    const char* path = std::getenv("ZURURIVA_LAUNCH_REPORT");
    // A variable set to nothing counts as unset.
    return path && *path ? path : nullptr;
}

void note(const char* what) {
    const char* path = reportPath();
    if (!path) return;
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fprintf(out, "%s %lld\n", what, monotonicNanoseconds());
        std::fclose(out);
    }
}

} // namespace

bool LaunchReport::requested() { return reportPath() != nullptr; }

void LaunchReport::frameDrawn() {
    static bool firstSeen = false;
    static bool terraceSeen = false;
    if (!firstSeen) {
        // Set before writing, so a file that cannot be opened is not tried again for this line.
        firstSeen = true;
        note("first_frame");
    }
    if (!terraceSeen && TerraceScene::getRunningTerrace()) {
        terraceSeen = true;
        note("terrace_frame");
    }
}

} // namespace platform
