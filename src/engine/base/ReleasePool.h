#pragma once
// Objects whose creation reference belongs to the current frame. The scene runner drains the
// pool at the end of every step; code without a frame loop (tests, tools) drains it itself.

#include <cstddef>
#include <vector>

namespace engine {

class RefCounted;

class ReleasePool {
public:
    static ReleasePool& shared();       // the pool of the main thread

    void add(RefCounted* object);       // releases it once at the next drain
    void drain();                       // releases everything added so far
    bool contains(const RefCounted* object) const;  // true while a release is pending
    int pendingFor(const RefCounted* object) const; // releases waiting for the object
    static bool isOnlyHeldBy(const RefCounted* object, int holders);  // no owner beyond `holders` and the pool
    size_t size() const { return objects_.size(); }  // pending releases

private:
    std::vector<RefCounted*> objects_;
};

} // namespace engine
