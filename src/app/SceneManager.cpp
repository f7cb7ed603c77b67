#include "app/SceneManager.h"

#include "app/BgCalcScene.h"
#include "app/PlaceholderScene.h"
#include "camera/AlbumScene.h"
#include "catalogue/CreditScene.h"
#include "catalogue/SettingScene.h"
#include "terrace/TerraceScene.h"
#include "tutorial/TutorialTerraceScene.h"
#include "data/UserStatusDAO.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "platform/GoogleAnalyticsTracker.h"

namespace {

bool finished(EnumList::tFinishTutorial progress) { return UserStatusDAO::getInstance()->isFinishTutorial(progress); }

// Screens still being built open a placeholder of their name, with a way back to the terrace.
engine::Scene* screen(const char* name) { return PlaceholderScene::createScene(name); }

} // namespace

engine::Scene* SceneManager::createScene(EnumList::tSceneManager id, std::string& screenName) {
    using namespace EnumList;
    switch (id) {
    case kSceneTerrace:
        if (finished(kTutorialTerraceEnd)) {
            screenName = "TerraceScene";
            return TerraceScene::createScene();
        }
        screenName = "TutorialTerraceScene";
        return TutorialTerraceScene::createScene();
    case kSceneCamera: screenName = "CameraScene"; return screen("CameraScene");
    case kSceneBlubbyList: screenName = "BlubbyScene"; return screen("BlubbyListScene");
    case kSceneShop: screenName = "ShopScene"; return screen("ShopScene");
    case kSceneAlbum:
        if (finished(kTutorialAlbumEnd)) {
            screenName = "AlbumScene";
            return AlbumScene::createScene();
        }
        screenName = "TutorialAlbumScene";
        return screen(screenName.c_str());
    case kScenePut: screenName = "PutScene"; return screen("PutScene");
    case kScenePutSelect: screenName = "PutSelectScene"; return screen("PutSelectScene");
    case kSceneBgCalc: screenName = "BgCalcScene"; return BgCalcScene::createScene();
    case kSceneSetting: screenName = "SettingScene"; return SettingScene::createScene();
    case kSceneTutorialTerrace: screenName = "TutorialTerraceScene"; return TutorialTerraceScene::createScene();
    case kSceneTutorialShop: screenName = "TutorialShopScene"; return screen("TutorialShopScene");
    case kSceneTutorialPut: screenName = "TutorialPutScene"; return screen("TutorialPutScene");
    case kSceneCredit: screenName = "CreditScene"; return CreditScene::createScene();
    }
    screenName.clear();
    return nullptr;
}

void SceneManager::switchManager(EnumList::tSceneManager id) {
    std::string screenName;
    engine::Scene* scene = createScene(id, screenName);
    if (!scene) return;
    GoogleAnalyticsTracker::sendScreen(screenName.c_str());
    engine::SceneRunner::shared().replaceSceneWithFade(scene, kFadeSeconds);
}
