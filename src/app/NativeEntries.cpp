#include "app/NativeEntries.h"

#include "engine/base/RefPtr.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/CustomListener.h"
#include "simulation/UserShellDAO.h"

namespace {

engine::RefPtr<engine::CustomListener>& shareListener() {
    static engine::RefPtr<engine::CustomListener> listener;
    return listener;
}

} // namespace

void NativeEntries::listen() {
    if (isListening()) return;
    // Owned by no node: the app's own, untouched by what screens come and go.
    shareListener() = engine::SceneRunner::shared().events().addCustomListener(NativeEvents::kShareFinished,
                                                                              [](engine::CustomEvent*) { cbShare(); });
}

void NativeEntries::stopListening() {
    if (shareListener()) engine::SceneRunner::shared().events().removeListener(shareListener().get());
    shareListener() = nullptr;
}

bool NativeEntries::isListening() { return shareListener() && shareListener()->isRegistered(); }

void NativeEntries::cbShare() {
    // Only a share not yet rewarded today earns the present; a collected one stays collected.
    UserShellDAO* shells = UserShellDAO::getInstance();
    if (shells->isGotSharePresentShell() == 0) shells->didSharePresentShell();
}

void NativeEntries::savedImage(const std::string& result) {
    engine::SceneRunner::shared().events().dispatchCustomEvent(kSavedImageEvent, const_cast<char*>(result.c_str()));
}
