/*
 * Shows the loading screen on entering, then runs the catch-up and moves on to the terrace when
 * the transition has finished. The catch-up can also be started from outside through waiting_,
 * which the constructor sets and which is cleared when the catch-up begins or the scene is
 * destroyed. The caughtUp_ flag keeps the two routes from counting the visits twice.
 */
#include "app/BgCalcScene.h"

#include "app/SaveUnit.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "simulation/DataManager.h"
#include "simulation/UserScheduleDAO.h"

BgCalcScene* BgCalcScene::waiting_ = nullptr;

engine::Scene* BgCalcScene::createScene() { return engine::Scene::createWith(create()); }

BgCalcScene* BgCalcScene::create() {
    auto* layer = new BgCalcScene();
    layer->setName("BgCalcScene");
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BgCalcScene::BgCalcScene() { waiting_ = this; }

BgCalcScene::~BgCalcScene() {
    // If a newer scene has been built before this one is destroyed, waiting_ already points to the
    // newer one and must stay.
    if (waiting_ == this) waiting_ = nullptr;
}

void BgCalcScene::onEnter() {
    BaseScene::onEnter();
    addLoadingScreen(this);
}

void BgCalcScene::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    catchUp();
    // The switch happens even when the catch-up failed or had already run on the way to the
    // background.
    SceneManager::switchManager(EnumList::kSceneTerrace);
}

void BgCalcScene::catchUp() {
    if (caughtUp_) return;
    // Set before the write, so this scene does not try again after a failure.
    caughtUp_ = true;
    if (waiting_ == this) waiting_ = nullptr;
    // A catch-up that cannot be written changes nothing (the terrace shows what the file holds)
    // and keeps the visit time, so the next return counts the same visits again.
    if (UserScheduleDAO::getInstance()->getAndInsertFieldData() != 0) {
        engine::Log::info("game data", "the visits since the last start could not be written");
        SaveUnit::tellNotSaved();
        return;
    }
    DataManager::getInstance()->updateVisitTime();
}

void BgCalcScene::catchUpIfWaiting() {
    if (waiting_) waiting_->catchUp();
}

void BgCalcScene::addLoadingScreen(BaseScene* layer) {
    for (engine::Node* child : layer->getChildren())
        if (child->getTag() == 1) return;   // entered again: it is there already
    engine::Node* screen = BaseScene::getCsbNode(kLoadingFile, engine::Vec2(0, 0));
    if (!screen) return;
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    screen->setName("sceneBackground");
    screen->setPosition(engine::Vec2(0, 0));
    const float width = screen->getContentSize().width;
    if (width > 0) screen->setScale(win.width / width);
    screen->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    screen->setPosition(engine::Vec2(win.width * 0.5f, win.height));
    layer->addChild(screen, 1, 1);
    // The integer 0 selects the overload with a start frame, which also keeps the timeline in the
    // layer's animationMap.
    layer->playCsbAnimation(kLoadingFile, screen, true, 0);
}
