/*
 * Collects objects that are owed a release and pays each entry in drain(), in the order added; an
 * object added twice is released twice.
 */
#include "engine/base/ReleasePool.h"

#include <algorithm>

#include "engine/base/RefCounted.h"

namespace engine {

ReleasePool& ReleasePool::shared() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(RefCounted* object) {
    if (object) objects_.push_back(object);
}

void ReleasePool::drain() {
    // a destructor may autorelease more objects; those wait for the next drain
    std::vector<RefCounted*> now;
    now.swap(objects_);
    for (RefCounted* o : now) o->release();
}

bool ReleasePool::contains(const RefCounted* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine

namespace engine {

int ReleasePool::pendingFor(const RefCounted* object) const {
    return static_cast<int>(std::count(objects_.begin(), objects_.end(), object));
}

// Pending releases do not count as owners: a new node with one parent has count 2 and one release
// pending, and 2 - 1 <= 1 gives true.
bool ReleasePool::isOnlyHeldBy(const RefCounted* object, int holders) {
    return object->referenceCount() - shared().pendingFor(object) <= holders;
}

} // namespace engine
