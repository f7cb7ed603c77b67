#include "app/NativeEntries.h"

#include "engine/core/MainThreadQueue.h"

void NativeEntries::postShareFinished() {
    engine::MainThreadQueue::shared().post([] { cbShare(); });
}

void NativeEntries::postImageSaved(const std::string& result) {
    engine::MainThreadQueue::shared().post([result] { savedImage(result); });
}

void NativeEntries::cbShare() {}

void NativeEntries::savedImage(const std::string& result) {}
