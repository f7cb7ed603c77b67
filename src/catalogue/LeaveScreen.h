#pragma once
// How the catalogue's, the settings' and the credits' buttons leave their screen: the tap, no
// touch listener left behind for a screen that is going, then the switch to the scene id.

#include "base/EnumList.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/EventDispatcher.h"

namespace catalogue {

inline void leaveScreenFor(EnumList::tSceneManager sceneId) {
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    engine::SceneRunner::shared().events().removeAllListeners();
    SceneManager::switchManager(sceneId);
}

} // namespace catalogue
