// The placing tutorial: only place 3 takes the toy.

#include "tutorial/TutorialPutScene.h"

#include "app/BaseScene.h"
#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/UserStatusDAO.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "simulation/DataManager.h"

using engine::Node;
using engine::Vec2;

// Reduces the placing screen to one guided tap. onEnter lets the placing screen build itself, then
// adds the arrow, which startTutorial places and loops. A release on place 3 ends in tapPlace,
// which saves the progress first and only then moves the shared step and changes the scene.
engine::Scene* TutorialPutScene::createScene() { return engine::Scene::createWith(create()); }

TutorialPutScene* TutorialPutScene::create() { return engine::initialized(new TutorialPutScene()); }

bool TutorialPutScene::init() {
    if (!initLayer()) return false;   // the terrace's first step only: no listener, no header of the placing screen
    setName("TutorialPutScene");
    return true;
}

void TutorialPutScene::onEnter() {
    PutScene::onEnter();
    tutorialArrow = getCsbNode("tutorial_arrow.csb", Vec2());
    if (tutorialArrow) addChild(tutorialArrow, kArrowZ);
    startTutorial();
}

void TutorialPutScene::startTutorial() {
    setTutorialTapPointPosition();
    if (tutorialArrow) playCsbAnimation("tutorial_arrow.csb", tutorialArrow, true, 0);
}

void TutorialPutScene::setTutorialTapPointPosition() {
    if (!tutorialArrow) return;
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    Vec2 at(win.width * 0.5f, win.height * 0.5f);
    Node* terrace = background();
    if (DataManager::getInstance()->tutorialStep == 11 && terrace) {
        // The spot is a fraction of the background: 0.5 across a width of 800 is 400. It is then
        // turned into world coordinates, so the arrow follows where the background stands.
        const Vec2 spot = getTerracePosition(kTutorialPlace);
        at = terrace->convertToWorldSpace(Vec2(spot.x * backgroundWidth, spot.y * backgroundHeight));
    }
    tutorialArrow->setPosition(at);
}

void TutorialPutScene::tapPlace(Node* sender, TouchEventType type) {
    if (type != TouchEventType::ended || !sender || sender->getTag() != kTutorialPlace) return;
    SoundManager::getInstance()->playSE(SoundManager::kSet);
    // A nonzero result leaves the step and the scene as they are, so the player can tap place 3
    // again.
    if (UserStatusDAO::getInstance()->setTutorialFlag(EnumList::kTutorialPut) != 0) {
        SaveUnit::tellNotSaved();   // the placing stays to do until its progress is in the file
        return;
    }
    // The same step that the terrace tutorial's constructor derives from the progress just saved.
    DataManager::getInstance()->tutorialStep = 12;
    SceneManager::switchManager(EnumList::kSceneTutorialTerrace);
}

void TutorialPutScene::playWithBlubby(Node* sender, TouchEventType type) { tapPlace(sender, type); }
