#pragma once
// The queue of work handed to the main thread from other threads (HTTP completions, calls that
// arrive from the platform on a thread of its own). The scene runner drains it once per frame;
// tests without a frame loop drain it themselves.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& shared();           // the one queue of the process

    void post(std::function<void()> work);      // any thread: runs later on the main thread
    int drain();                                // main thread: runs what is queued now, returns how many
    bool empty() const;                         // true when nothing waits
    void clear();                               // drops what waits without running it

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
