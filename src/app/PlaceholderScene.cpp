/*
 * Builds a simple screen in code: a window-sized sand background that carries two text lines and
 * one or two buttons. The screen name is set before init() and serves as node name and headline;
 * it also decides whether the seed button appears. Nothing is built until onEnter(), which stores
 * the background first because the button helpers attach to it. The buttons leave through
 * SceneManager::switchManager.
 */
#include "app/PlaceholderScene.h"

#include "app/DeveloperSeed.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"


using namespace engine;

namespace {

const Color3B kSea{46, 120, 160};
const Color3B kSand{246, 226, 180};

const Color4B kInk{92, 58, 30, 255};
const Color4B kOnSea{255, 255, 255, 255};

Text* label(const std::string& s, float size, const Vec2& at, const Color4B& colour = kInk) {
    Text* t = Text::create(s, "", size);
    t->setTextColor(colour);
    t->setAnchorPoint(Vec2(0.5f, 0.5f));
    t->setPosition(at);
    return t;
}

} // namespace

Scene* PlaceholderScene::createScene(const std::string& screenName) {
    Scene* scene = Scene::create();
    scene->addChild(create(screenName));
    return scene;
}

PlaceholderScene* PlaceholderScene::create(const std::string& screenName) {
    auto* layer = new PlaceholderScene();
    layer->screenName_ = screenName;
    layer->setName(screenName);
    if (!layer->init()) {
        // Not autoreleased yet, so a failed layer is deleted directly; after autorelease() that
        // would free it twice.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void PlaceholderScene::onEnter() {
    Layer::onEnter();
    if (background_) return;   // entered again after a fade: built already
    const Size win = SceneRunner::shared().getWinSize();
    Layout* background = Layout::create();
    background_ = background;
    background->setName("sceneBackground");
    background->setContentSize(win);
    background->setBackgroundColorType(Layout::Background::solid);
    background->setBackgroundColor(kSand);
    addChild(background, 1, 1);

    background->addChild(label(screenName_, 44, Vec2(win.width / 2, win.height - 90)));
    background->addChild(label("这个画面还在制作中", 30, Vec2(win.width / 2, win.height - 160)));
    addButton("回到露台", EnumList::kSceneTerrace, Vec2(win.width / 2, win.height / 2));
    // Buttons are 80 high and centred on their position, so a step of 110 leaves a gap of 30.
    if (screenName_ == "TutorialTerraceScene") addSeedButton(Vec2(win.width / 2, win.height / 2 - 110));
}

void PlaceholderScene::addButton(const std::string& title, int sceneId, const Vec2& at) {
    Layout* button = Layout::create();
    button->setName("button_" + std::to_string(sceneId));
    button->setContentSize(Size(260, 80));
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setPosition(at);
    button->setBackgroundColorType(Layout::Background::solid);
    button->setBackgroundColor(kSea);
    button->setTouchEnabled(true);
    button->addChild(label(title, 30, Vec2(130, 40), kOnSea));
    button->addTouchEventListener([sceneId](Node*, TouchEventType type) {
        // Other touch phases arrive here too; acting on ended alone gives one switch per tap.
        if (type != TouchEventType::ended) return;
        SoundManager::getInstance()->playSE(SoundManager::kTap);
        SceneManager::switchManager(static_cast<EnumList::tSceneManager>(sceneId));
    });
    background_->addChild(button);
}

// Until the tutorials exist, the developer seed is the way past them.
void PlaceholderScene::addSeedButton(const Vec2& at) {
    addButton("跳过教程（开发者种子）", EnumList::kSceneTerrace, at);
    // addButton() returns nothing, so the new button is fetched as the background's last child;
    // adding another node in between would pick the wrong one.
    auto* button = static_cast<Layout*>(background_->getChildren().back());
    button->setName("button_seed");
    button->setContentSize(Size(420, 80));
    // The label is the button's only child, and 210 is half the new width of 420.
    button->getChildren().front()->setPosition(Vec2(210, 40));
    button->addTouchEventListener([](Node*, TouchEventType type) {
        if (type != TouchEventType::ended) return;
        SoundManager::getInstance()->playSE(SoundManager::kTap);
        // The seed goes in before the switch, so the terrace is requested with the seeded data in
        // place.
        DeveloperSeed::apply();
        SceneManager::switchManager(EnumList::kSceneTerrace);
    });
}
