// The navigation bar and the header's setting button: each leads to another screen.

#include "terrace/TerraceScene.h"

#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "base/EnumList.h"
#include "data/UserStatusDAO.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/EventDispatcher.h"
#include "simulation/DataManager.h"

using engine::Node;

// Handles taps on the navigation and setting buttons and switches to the matching scene. Each
// handler ignores every touch phase but ended, then goes through leaveFor, which plays the tap
// sound before asking SceneManager to switch. The camera and toys handlers also call
// setCurrentOffset before leaving. The arrow node under kAlbumArrowTag changes two of the buttons
// while it is visible: the creature list stays shut, and the album button first has to record the
// tutorial flag.
void TerraceScene::leaveFor(int sceneId) {
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    SceneManager::switchManager(static_cast<EnumList::tSceneManager>(sceneId));
}

void TerraceScene::onTouchCameraButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    setCurrentOffset();
    leaveFor(EnumList::kSceneCamera);
}

void TerraceScene::onTouchBlubbyListButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    Node* arrow = optionalChild(kAlbumArrowTag);
    // While the arrow points at the album button, this tap does nothing, not even a sound.
    if (arrow && arrow->isVisible()) return;
    leaveFor(EnumList::kSceneBlubbyList);
}

void TerraceScene::onTouchShopButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    leaveFor(EnumList::kSceneShop);
}

void TerraceScene::onTouchToysButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    setCurrentOffset();
    leaveFor(EnumList::kScenePutSelect);
}

void TerraceScene::onTouchSettingButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    leaveFor(EnumList::kSceneSetting);
}

void TerraceScene::onTouchAlbumButton(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended) return;
    DataManager* manager = DataManager::getInstance();
    Node* arrow = optionalChild(kAlbumArrowTag);
    if (arrow && arrow->isVisible()) {
        // The album's tutorial starts only once the file knows the way there was found.
        if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialToAlbum) != 0) {
            // Returning here skips leaveFor, so the arrow stays and another tap tries the save
            // again.
            SaveUnit::tellNotSaved();
            return;
        }
        manager->albumTutorialStep = 2;
    }
    // Set on both paths, with or without the tutorial, but not after a refused save.
    manager->albumReturnScene = "TerraceScene";
    leaveFor(EnumList::kSceneAlbum);
}
