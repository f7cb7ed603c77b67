#include "app/NativeEntries.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneRunner.h"
#include "simulation/UserShellDAO.h"

void NativeEntries::postShareFinished() {
    engine::MainThreadQueue::shared().post([] { cbShare(); });
}

void NativeEntries::postImageSaved(const std::string& result) {
    engine::MainThreadQueue::shared().post([result] { savedImage(result); });
}

void NativeEntries::cbShare() {
    // Only a share not yet rewarded today earns the present; a collected one stays collected.
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->isGotSharePresentShell() == 0) shells->didSharePresentShell();
}

void NativeEntries::savedImage(const std::string& result) {
    engine::SceneRunner::shared().events().dispatchCustomEvent(kSavedImageEvent, const_cast<char*>(result.c_str()));
}
