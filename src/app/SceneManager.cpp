/*
 * Turns a scene id into a running scene through a table of factories held in this file.
 * switchManager() asks createScene() for the scene and its name, then reports the name and starts
 * the fade. setScreens() has to run first, since an empty table only logs an error and builds
 * nothing.
 */
#include "app/SceneManager.h"

#include "data/UserStatusDAO.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "platform/GoogleAnalyticsTracker.h"

namespace {

std::vector<SceneManager::Screen>& table() {
    // Being local to the function, the table is constructed on first use, whatever order other
    // static objects start in.
    static std::vector<SceneManager::Screen> rows;
    return rows;
}

const SceneManager::Screen* rowOf(EnumList::tSceneManager id) {
    for (const auto& row : table()) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

} // namespace

void SceneManager::setScreens(std::vector<Screen> rows) { table() = std::move(rows); }

const std::vector<SceneManager::Screen>& SceneManager::screens() { return table(); }

engine::Scene* SceneManager::createScene(EnumList::tSceneManager id, std::string& screenName) {
    screenName.clear();
    if (table().empty()) {
        engine::Log::error("scene switcher", "scene " + std::to_string(id), "no table of screens: the game's start-up installs it");
        return nullptr;
    }
    const Screen* row = rowOf(id);
    if (!row) return nullptr;
    const TutorialVariant& tutorial = row->tutorial;
    // The factory is tested first, so the tutorial progress is read only for ids that have a
    // tutorial form.
    const bool inTutorial = tutorial.create && !UserStatusDAO::getInstance()->isFinishTutorial(tutorial.finishedAt);
    const Factory& create = inTutorial ? tutorial.create : row->create;
    engine::Scene* scene = create ? create() : nullptr;
    // The name is filled in only once a scene exists, so a null scene comes with an empty name.
    if (scene) screenName = inTutorial ? tutorial.screenName : row->screenName;
    return scene;
}

void SceneManager::switchManager(EnumList::tSceneManager id) {
    std::string screenName;
    engine::Scene* scene = createScene(id, screenName);
    if (!scene) return;
    GoogleAnalyticsTracker::sendScreen(screenName.c_str());
    engine::SceneRunner::shared().replaceSceneWithFade(scene, kFadeSeconds);
}
