#pragma once
// Timed callbacks, keyed by (owner, key). The scene runner ticks it once per frame. A repeating
// schedule whose interval passed several times in one long frame runs that many times (at most
// 100 per frame), so a headless step of several seconds behaves like the frames it stands for.
// Scheduling a key the owner already uses replaces the earlier schedule. Callbacks may schedule
// and cancel anything, including themselves.

#include <functional>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float elapsed)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    void schedule(Callback cb, const void* owner, float interval, unsigned repeat, float delay,
                  const std::string& key);                     // runs after delay, then every interval, repeat more times
    void unschedule(const std::string& key, const void* owner); // cancels one
    void unscheduleAll(const void* owner);                      // cancels every schedule and update of the owner
    bool isScheduled(const std::string& key, const void* owner) const;  // a live schedule of that key

    void scheduleUpdate(Node* node);                            // node->update(dt) every frame
    void unscheduleUpdate(Node* node);                          // stops it

    void pause(const void* owner);                              // holds the owner's schedules and updates
    void resume(const void* owner);                             // lets them run again
    bool isPaused(const void* owner) const;

    void tick(float dt);                                        // one frame: updates first, then schedules
    size_t size() const;                                        // live schedules (for tests)

private:
    struct Entry {
        const void* owner;
        std::string key;
        Callback cb;
        float interval;
        unsigned remaining;  // runs left after the next one (kRepeatForever: endless)
        float delay;
        float elapsed = 0.0f;
        bool delayed;        // still waiting for the first run
        bool dead = false;
    };
    struct Update {
        Node* node;
        bool dead = false;
    };
    void compact();

    std::vector<Entry> entries_;
    std::vector<Update> updates_;
    std::unordered_set<const void*> paused_;
    int ticking_ = 0;
};

} // namespace engine
