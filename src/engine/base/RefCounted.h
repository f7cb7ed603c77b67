#pragma once
// Shared ownership for engine objects (nodes, actions, textures, listeners). An object starts
// with one reference that belongs to the frame it was created in: unless something keeps it
// (a parent, the scene runner, an action list, a cache, a RefPtr), it is released when the frame
// ends. `create()` functions hand out such objects, so a node made and never added is freed.

namespace engine {

class RefCounted {
public:
    RefCounted();
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    void retain();                       // one more owner
    void release();                      // one owner less; deleted at zero
    RefCounted* autorelease();           // hands one reference to the frame's release pool
    int referenceCount() const { return refs_; }  // owners right now

private:
    int refs_ = 1;
};

} // namespace engine
