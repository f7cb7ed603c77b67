/*
 * Keeps two lists, node updates and timed callbacks, and walks both on each tick, skipping paused
 * owners. Cancelling only marks an item dead; compact() erases the marked items, and not before
 * the outermost tick has ended. That lets running callbacks add or cancel items without shifting
 * the indices the loops use.
 */
#include "engine/scheduling/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {
// Time not used up when the cap is hit stays in elapsed for the next tick: an endless 0.01 s
// schedule given a 2 s step runs 100 times and keeps about 1 s.
constexpr int kMaxRunsPerFrame = 100;
}

void Scheduler::schedule(Callback cb, const void* owner, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    unschedule(key, owner);
    // With no delay the first run waits one interval. Interval 1, delay 0.5 and repeat 2 give runs
    // at 0.5, 1.5 and 2.5 s.
    Entry e{owner, key, std::move(cb), std::max(0.0f, interval), repeat, std::max(0.0f, delay), 0.0f, delay > 0.0f};
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, const void* owner) {
    for (Entry& e : entries_) {
        if (!e.dead && e.owner == owner && e.key == key) {
            e.dead = true;
            e.cb = nullptr;  // what the callback captured is let go now, not at the next compaction
        }
    }
    compact();
}

void Scheduler::unscheduleAll(const void* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) { e.dead = true; e.cb = nullptr; }
    }
    for (Update& u : updates_) {
        if (u.node == owner) u.dead = true;
    }
    // A later object at the same address must not start out paused.
    paused_.erase(owner);
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.dead && e.owner == owner && e.key == key; });
}

void Scheduler::scheduleUpdate(Node* node) {
    for (const Update& u : updates_) {
        if (!u.dead && u.node == node) return;
    }
    updates_.push_back(Update{node});
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (Update& u : updates_) {
        if (u.node == node) u.dead = true;
    }
    compact();
}

void Scheduler::pause(const void* owner) { paused_.insert(owner); }
void Scheduler::resume(const void* owner) { paused_.erase(owner); }
bool Scheduler::isPaused(const void* owner) const { return paused_.count(owner) > 0; }

void Scheduler::tick(float dt) {
    ++ticking_;
    // entries added during this tick wait for the next one
    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].dead || isPaused(updates_[i].node)) continue;
        Node* node = updates_[i].node;
        node->update(dt);
    }
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || isPaused(entries_[i].owner)) continue;
        entries_[i].elapsed += dt;
        for (int runs = 0; runs < kMaxRunsPerFrame; ++runs) {
            Entry& e = entries_[i];  // re-read: a callback may have grown the vector
            if (e.dead) break;
            float due = e.delayed ? e.delay : e.interval;
            if (e.elapsed < due) break;
            // An every-frame schedule gets all its elapsed time; the others get exactly the time
            // due, so the remainder counts toward the next run.
            float passed = e.interval > 0.0f || e.delayed ? due : e.elapsed;
            e.elapsed -= passed;
            e.delayed = false;
            bool last = e.remaining == 0;
            if (!last && e.remaining != kRepeatForever) --e.remaining;
            Callback cb = e.cb;  // the callback may unschedule (and so clear) itself
            // Marked before the call, so isScheduled() is already false for this key during the
            // last run.
            if (last) { e.dead = true; e.cb = nullptr; }
            cb(passed);
            // The call may have moved the entries, so this one is looked up by index again instead
            // of through e.
            if (last || entries_[i].interval <= 0.0f) break;  // every-frame schedules run once per frame
        }
    }
    --ticking_;
    compact();
}

size_t Scheduler::size() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
}

void Scheduler::compact() {
    if (ticking_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }), entries_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }), updates_.end());
}

} // namespace engine
