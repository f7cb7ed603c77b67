#include "app/LogoScene.h"

#include "app/BgCalcScene.h"
#include "app/DeveloperSeed.h"
#include "app/ExternalAdManager.h"
#include "app/SceneManager.h"
#include "base/Settings.h"
#include "data/ApiAccessor.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Text.h"
#include "simulation/DataManager.h"

#include <cstdio>

LogoScene* LogoScene::starting_ = nullptr;

engine::Scene* LogoScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(kSceneTag);
    scene->addChild(create());
    return scene;
}

LogoScene* LogoScene::create() {
    auto* layer = new LogoScene();
    layer->setName("LogoScene");
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LogoScene::~LogoScene() {
    if (starting_ == this) starting_ = nullptr;
}

bool LogoScene::isStarting() { return starting_ != nullptr; }

void LogoScene::onEnter() {
    BaseScene::onEnter();
    BgCalcScene::addLoadingScreen(this);
    starting_ = this;

    // How the chain ends is the application's: the data manager calls back when the master data
    // is in place, or when there is none to be had.
    DataManager* data = DataManager::getInstance();
    data->masterDataReady = [](bool) {
        if (starting_ == nullptr) return;   // the logo went away: nothing left to start
        starting_ = nullptr;                // the chain ends once
        if (DeveloperSeed::takeRequest()) DeveloperSeed::apply();
        SceneManager::switchManager(EnumList::kSceneTerrace);
    };
    data->masterDataMissing = [] {
        if (starting_) starting_->showOffline();
    };
    requestVersionDocument();
    ExternalAdManager::getInstance()->allLoad();
}

void LogoScene::requestVersionDocument() {
    if (Settings::getInstance().masterHost().empty()) {
        // Nothing to ask: play on what the store holds, or what the game ships with.
        DataManager::getInstance()->playWithoutServer("no master-data server configured (setting master_host)");
        return;
    }
    ApiAccessor::getInstance()->getMasterJson(
        ApiAccessor::versionDocumentUrl().c_str(), engine::HttpRequest::Method::Get, this,
        [](engine::HttpClient* client, engine::HttpResponse* response) {
            DataManager::getInstance()->setInitialMasterData(client, response);
        });
}

void LogoScene::showOffline() {
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    engine::Text* message = nullptr;
    {
        engine::OptionalLookup madeOnFirstOffline;   // the message is added the first time it is needed
        message = static_cast<engine::Text*>(getChildByName("offline"));
    }
    if (!message) {
        message = engine::Text::create(kOfflineMessage, "", 30);
        message->setName("offline");
        message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        message->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.2f));
        addChild(message, 2);
    }
    message->setVisible(true);
    scheduleOnce([this](float) {
        if (auto* m = getChildByName("offline")) m->setVisible(false);
        requestVersionDocument();
    }, kRetrySeconds, "offlineRetry");
}
