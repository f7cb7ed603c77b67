/*
 * Turns reports from the platform side into custom events, each dispatched by a closure that runs
 * on the main thread.
 */
#include "platform/NativeEvents.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneRunner.h"

void NativeEvents::postShareFinished() {
    engine::MainThreadQueue::shared().post([] { engine::SceneRunner::shared().events().dispatchCustomEvent(kShareFinished); });
}

void NativeEvents::postImageSaved(const std::string& result) {
    // Captures a copy, because the caller's string may be gone when the queue runs.
    engine::MainThreadQueue::shared().post([result] {
        engine::SceneRunner::shared().events().dispatchCustomEvent(kImageSaved, const_cast<char*>(result.c_str()));
    });
}
