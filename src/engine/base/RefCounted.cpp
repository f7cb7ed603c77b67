/*
 * Counts owners from an initial one and deletes the object inside the release() that reaches zero,
 * so a caller must not touch it after giving up its reference.
 */
#include "engine/base/RefCounted.h"

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"

namespace engine {

RefCounted::RefCounted() = default;
RefCounted::~RefCounted() = default;

void RefCounted::retain() { ++refs_; }

void RefCounted::release() {
    if (refs_ <= 0) {
        Log::error("memory", "object", "released more often than retained");
        return;
    }
    if (--refs_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::shared().add(this);
    return this;
}

} // namespace engine
