/*
 * Builds the table that ties a scene id to the screen name reported for it and to the factory that
 * makes it. rows() puts together a new table at each call, and install() hands one to the scene
 * switcher.
 */
#include "game/ScreenTable.h"

#include "app/BgCalcScene.h"
#include "camera/AlbumScene.h"
#include "camera/CameraScene.h"
#include "catalogue/BlubbyListScene.h"
#include "catalogue/CreditScene.h"
#include "catalogue/SettingScene.h"
#include "shop/PutScene.h"
#include "shop/PutSelectScene.h"
#include "shop/ShopScene.h"
#include "terrace/TerraceScene.h"
#include "tutorial/TutorialAlbumScene.h"
#include "tutorial/TutorialPutScene.h"
#include "tutorial/TutorialShopScene.h"
#include "tutorial/TutorialTerraceScene.h"

// Factories are stored as addresses, so building the table creates no scene. The terrace and album
// rows end in a nested group with a progress mark, a name and a factory for their tutorial form.
// The tutorial terrace is listed twice, in that group and under kSceneTutorialTerrace, so a change
// to its name or factory belongs in both places. The tutorial shop and put screens have rows of
// their own instead, and the plain shop and put rows carry no group.
std::vector<SceneManager::Screen> ScreenTable::rows() {
    using namespace EnumList;
    return {
        // id                 screen name reported    factory                        tutorial form until its progress
        {kSceneTerrace,       "TerraceScene",         &TerraceScene::createScene,
                                                      {kTutorialTerraceEnd, "TutorialTerraceScene", &TutorialTerraceScene::createScene}},
        {kSceneCamera,        "CameraScene",          &CameraScene::createScene},
        {kSceneBlubbyList,    "BlubbyScene",          &BlubbyListScene::createScene},
        {kSceneShop,          "ShopScene",            &ShopScene::createScene},
        {kSceneAlbum,         "AlbumScene",           &AlbumScene::createScene,
                                                      {kTutorialAlbumEnd, "TutorialAlbumScene", &TutorialAlbumScene::createScene}},
        {kScenePut,           "PutScene",             &PutScene::createScene},
        {kScenePutSelect,     "PutSelectScene",       &PutSelectScene::createScene},
        {kSceneBgCalc,        "BgCalcScene",          &BgCalcScene::createScene},
        {kSceneSetting,       "SettingScene",         &SettingScene::createScene},
        {kSceneTutorialTerrace, "TutorialTerraceScene", &TutorialTerraceScene::createScene},
        {kSceneTutorialShop,  "TutorialShopScene",    &TutorialShopScene::createScene},
        {kSceneTutorialPut,   "TutorialPutScene",     &TutorialPutScene::createScene},
        {kSceneCredit,        "CreditScene",          &CreditScene::createScene},
    };
}

void ScreenTable::install() { SceneManager::setScreens(rows()); }
