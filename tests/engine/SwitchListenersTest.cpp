// Screens remove every listener right after asking for a switch: since the new scene enters
// only at the start of the next frame, that removes the old scene's listeners and none of the
// new one's.

#include "support/EngineTest.h"

#include "engine/events/TouchListener.h"

namespace {

// A scene that listens from its entry on, as every screen does.
class ListeningScene : public engine::Scene {
public:
    static ListeningScene* create() {
        auto* s = new ListeningScene();
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        engine::Scene::onEnter();
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { ++touches; return true; };
        engine::SceneRunner::shared().events().addListenerWithSceneGraphPriority(listener, this);
    }
    int touches = 0;
};

class SwitchListeners : public testsupport::EngineTest {};

} // namespace

TEST_F(SwitchListeners, RemovingEveryListenerRightAfterASwitchKeepsTheNewScenesOwn) {
    ListeningScene* old = ListeningScene::create();
    old->setContentSize(engine::Size(640, 1136));
    runner().runWithScene(old);
    runner().step(1.0f / 60);
    ListeningScene* next = ListeningScene::create();
    next->setContentSize(engine::Size(640, 1136));
    runner().replaceScene(next);
    runner().events().removeAllListeners();
    runner().step(1.0f / 60);
    ASSERT_EQ(runner().getRunningScene(), next);
    runner().tap(engine::Vec2(320, 568));
    EXPECT_EQ(next->touches, 1);
}
