#pragma once
// How the catalogue's, the settings' and the credits' buttons leave their screen: the tap, then
// the switch to the scene id (the screen's own listeners go with it).

#include "base/EnumList.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"

namespace catalogue {

inline void leaveScreenFor(EnumList::tSceneManager sceneId) {
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    SceneManager::switchManager(sceneId);
}

} // namespace catalogue
