#pragma once
// Drains the main-thread queue, as the frame loop would, until `done()` holds or the time is up.
// Returns done(). For tests that wait for HTTP completions without a scene runner.

#include "engine/core/MainThreadQueue.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

inline bool drainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (engine::MainThreadQueue::shared().drain() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

} // namespace testsupport
