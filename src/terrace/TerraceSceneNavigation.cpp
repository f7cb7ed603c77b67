// The navigation bar and the header's setting button: each leads to another screen.

#include "terrace/TerraceScene.h"

#include "app/EnumList.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/UserStatusDAO.h"
#include "engine/core/SceneRunner.h"
#include "engine/events/EventDispatcher.h"
#include "simulation/DataManager.h"

using engine::Node;

void TerraceScene::leaveFor(int sceneId) {
    SoundManager::getInstance()->playSE(SoundManager::kTap);
    // The terrace's and the scroll view's fixed-priority listeners would outlive the scene.
    engine::SceneRunner::shared().events().removeAllListeners();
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
        UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialToAlbum);
        manager->albumTutorialStep = 2;
    }
    manager->albumReturnScene = "TerraceScene";
    leaveFor(EnumList::kSceneAlbum);
}
