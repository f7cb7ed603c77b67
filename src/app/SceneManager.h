#pragma once
// The scene switcher: builds the screen of a scene id, reports its screen name and replaces the
// running scene with a half-second fade through black. Ids 0, 1 and 6 and unknown ids build
// nothing and change nothing.

#include "app/EnumList.h"

#include <string>

namespace engine { class Scene; }

class SceneManager {
public:
    static void switchManager(EnumList::tSceneManager id);    // build, report, fade

    // The scene of an id and its screen name, without switching; null (name "") for ids that build none.
    static engine::Scene* createScene(EnumList::tSceneManager id, std::string& screenName);

    static constexpr float kFadeSeconds = 0.5f;
};
