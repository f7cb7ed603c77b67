#pragma once
// How long the launch takes as a player sees it. When ZURURIVA_LAUNCH_REPORT names a file, the
// game writes into it when it drew its first frame and its first frame of the terrace, each a
// line "first_frame NS" / "terrace_frame NS" in nanoseconds of the monotonic clock, the clock
// the process that started the game reads too (bench/LaunchBench.cpp). Without the variable
// nothing is written.

namespace platform {

class LaunchReport {
public:
    static bool requested();    // ZURURIVA_LAUNCH_REPORT names a file
    static void frameDrawn();   // after every drawn frame: writes the lines not written yet
};

} // namespace platform
