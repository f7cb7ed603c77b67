// Leaving the terrace: every button plays the tap and switches to its screen. The terrace's and
// the scroll view's fixed-priority listeners belong to the terrace and go with it: no touch
// reaches the old terrace, neither while the switch is under way nor after it, and the app's
// own listeners stay.
#include "TerraceFixture.h"

#include "app/AppDelegate.h"
#include "app/SceneManager.h"
#include "base/EnumList.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include "terrace/Popup.h"

using namespace terracetest;
using engine::Node;
using engine::Vec2;

namespace {

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.started);
        // The shop and the toy list are built from the game's own files; the terrace's and the
        // settings screen's come from the fixture first.
        std::vector<std::string> paths = {""};
        for (const std::string& folder : AppDelegate::searchPaths())
            paths.push_back(std::string(ZURURIVA_BINARY_DIR) + "/" + folder);
        engine::FileUtils::shared().setSearchPaths(paths);
        // The settings screen the header's button leads to, with the nodes it wires.
        std::string nodes;
        for (const char* name : {"Button_back", "Button_credit", "Button_rule", "Button_license", "Button_wall"})
            nodes += button(name, 320, 500) + ",";
        for (const char* name : {"CheckBox_BGM", "CheckBox_SE", "CheckBox_PUSH"})
            nodes += std::string(R"({"type":"CheckBox","name":")") + name + R"(","size":[60,60]},)";
        nodes.pop_back();
        t.write("setting.csb", R"({"root":{"type":"Node","size":[640,1136],"children":[)" + nodes + "]}}");
    }

    // Down and up on the node without stepping a frame, so the moment after the handler can be seen.
    void press(Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const Vec2 at = node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
        t.runner().touchBegan(1, at);
        t.runner().touchEnded(1, at);
    }
    std::string reportedScreen() {
        std::string name;
        const std::string prefix = "\"call\":\"sendScreen\",\"args\":[\"";
        for (const auto& line : t.host->log().lines()) {
            const auto at = line.find(prefix);
            if (at != std::string::npos) name = line.substr(at + prefix.size(), line.find('"', at + prefix.size()) - at - prefix.size());
        }
        return name;
    }
    TerraceFixture t;
};

} // namespace

TEST_F(Navigation, EveryButtonLeavesForItsScreenAndNoTouchReachesTheTerraceAgain) {
    const struct { const char* path; const char* screen; bool storesOffset; } buttons[] = {
        {"navigation/button_camera", "CameraScene", true}, {"navigation/button_album", "BlubbyScene", false},
        {"navigation/button_shop", "ShopScene", false},    {"navigation/button_toys", "PutSelectScene", true},
        {"header/button_setting", "SettingScene", false},
    };
    t.setLevel(4);
    const size_t appsOwn = t.runner().events().listenerCount();
    for (const auto& b : buttons) {
        DataManager::getInstance()->terraceOffset = {-200, 0};
        engine::RefPtr<TerraceScene> terrace = t.enter();   // kept, to see what reaches it after it has gone
        terrace->scrollView->setContentOffset(Vec2(-300, 0), false);
        const int tapsBefore = t.taps();
        press(terrace->getChildByTag(3)->findNode(b.path));
        EXPECT_EQ(t.taps(), tapsBefore + 1) << b.path;
        EXPECT_EQ(reportedScreen(), b.screen) << b.path;
        EXPECT_FLOAT_EQ(DataManager::getInstance()->terraceOffset.x, b.storesOffset ? -300.0f : -200.0f) << b.path;
        t.wait(1.0f);
        // The toy list is built on the terrace's class, but it is not the terrace.
        const TerraceScene* running = TerraceScene::getRunningTerrace();
        EXPECT_TRUE(running == nullptr || running->getName() == b.screen) << b.path;

        // a drag across the new screen moves nothing of the terrace left behind
        const Vec2 seen = terrace->lastTouchLocation;
        const Vec2 offset = terrace->scrollView->getContentOffset();
        t.runner().touchBegan(2, Vec2(500, 600));
        t.runner().touchMoved(2, Vec2(200, 600));
        t.runner().touchEnded(2, Vec2(200, 600));
        EXPECT_EQ(terrace->lastTouchLocation, seen) << b.path;
        EXPECT_EQ(terrace->scrollView->getContentOffset(), offset) << b.path;

        // back on the terrace: what the stand-in added went with it, the app's own stayed
        SceneManager::switchManager(EnumList::kSceneTerrace);
        t.wait(1.0f);
        t.runner().replaceScene(engine::Scene::create());
        t.frames(2);
        EXPECT_EQ(t.runner().events().listenerCount(), appsOwn) << b.path;
    }
}

TEST_F(Navigation, AfterLeavingATouchReachesNoTerraceOrScrollHandler) {
    t.setLevel(4);
    TerraceScene* terrace = t.enter();
    press(terrace->getChildByTag(3)->findNode("navigation/button_shop"));
    const Vec2 before = terrace->scrollView->getContentOffset();
    const Vec2 seen = terrace->lastTouchLocation;
    for (int i = 0; i <= 10; ++i) {
        if (i == 0) t.runner().touchBegan(2, Vec2(500, 600));
        else t.runner().touchMoved(2, Vec2(500 - 30.0f * i, 600));
    }
    t.runner().touchEnded(2, Vec2(200, 600));
    EXPECT_EQ(terrace->scrollView->getContentOffset(), before);
    EXPECT_EQ(terrace->lastTouchLocation, seen);
}

TEST_F(Navigation, TheCreaturePopupsAlbumButtonOpensTheAlbumReturningHere) {
    TerraceScene* terrace = t.enter();
    Node* popup = terrace->getChildByTag(TerraceScene::kPlayWithBlubbyPopup);
    popup->setVisible(true);
    press(Popup::findBelow(popup, "Panel", "button_album"));
    EXPECT_EQ(reportedScreen(), "AlbumScene");
    EXPECT_EQ(DataManager::getInstance()->albumReturnScene, "TerraceScene");
}

TEST_F(Navigation, ADragOfTenPointsOrMoreOpensNothing) {
    t.placeToy(3, 2001);
    TerraceScene* terrace = t.enter();
    Node* bowl = terrace->scrollView->findDescendant("foodPanel");
    for (Vec2 drag : {Vec2(10, 0), Vec2(0, -10), Vec2(-12, 12)}) {
        t.tapNode(bowl, drag);
        t.wait(0.2f);
        EXPECT_FALSE(terrace->getChildByTag(TerraceScene::kFeed1Popup)->isVisible()) << drag.x << "," << drag.y;
        EXPECT_FLOAT_EQ(std::max(std::fabs(terrace->touchDeltaX), std::fabs(terrace->touchDeltaY)), std::max(std::fabs(drag.x), std::fabs(drag.y)));
    }
}

TEST_F(Navigation, ATerraceReplacedWithoutLeavingTakesItsFixedListenersAlong) {
    t.setLevel(4);
    const size_t appsOwn = t.runner().events().listenerCount();
    t.enter();
    EXPECT_GT(t.runner().events().listenerCount(), appsOwn);
    t.runner().replaceScene(engine::Scene::create());   // as the return from the background does
    t.frames(2);
    EXPECT_EQ(t.runner().events().listenerCount(), appsOwn);
    t.runner().touchBegan(3, Vec2(300, 600));           // reaches nothing that is gone
    t.runner().touchMoved(3, Vec2(100, 600));
    t.runner().touchEnded(3, Vec2(100, 600));
}
