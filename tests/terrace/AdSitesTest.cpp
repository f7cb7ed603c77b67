// Every place where the game asks for an interstitial, on the real screens with the desktop
// host's overlay over them: by default the ad network has no fill, so the request is logged and
// the player's next tap is the screen's own; with the demo ads the stand-in shows and takes that
// tap, and its close gives the screen back.

#include "RealScreens.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "platform/DesktopOverlay.h"
#include "terrace/Popup.h"

#include <functional>
#include <gtest/gtest.h>

using namespace terracetest;
using engine::Node;

namespace {

class AdSites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.game.started);
        s.game.fillTerrace();
        ExternalAdManager::getInstance()->allLoad();   // as the logo scene does
        overlay = platform::DesktopOverlay::create(*s.game.host);
        s.runner().setOverlay(overlay.get());
        s.runner().setTouchFilter([this](engine::SceneRunner::TouchPhase phase, int, const engine::Vec2& where) {
            return overlay->takeTouch(phase, where);
        });
    }
    void TearDown() override {
        s.runner().setTouchFilter(nullptr);
        s.runner().setOverlay(nullptr);
        unsetenv("ZURURIVA_DESKTOP_ADS");
    }

    // The desktop loop's pass: the host, its overlay, one frame.
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 2; ++i) {
            s.game.host->update(1.0 / 60);
            overlay->sync(1.0 / 60);
            s.runner().step(1.0f / 60);
        }
    }
    // The first visible node of the name on the running screen.
    Node* find(const std::string& name) const {
        for (Node* n : s.runner().getRunningScene()->findAll("//" + name))
            if (n->isVisibleInTree()) return n;
        ADD_FAILURE() << "no visible " << name << " on " << s.screenName();
        return nullptr;
    }
    void tap(Node* node) {
        if (!node) return;
        const engine::Size size = node->getContentSize();
        s.runner().tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        wait(1.0f);
    }
    void tap(const std::string& name) { tap(find(name)); }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& line : s.game.host->log().lines()) n += line.find("\"call\":\"" + call + "\"") != std::string::npos;
        return n;
    }
    int reported(const std::string& screen) const {
        int n = 0;
        for (const auto& line : s.game.host->log().lines())
            n += line.find("\"call\":\"sendScreen\",\"args\":[\"" + screen + "\"]") != std::string::npos;
        return n;
    }
    bool standInShows() const {
        Node* ad = overlay->findDescendant(platform::DesktopOverlay::kInterstitial);
        return ad && ad->isVisibleInTree();
    }

    struct Site {
        const char* name;
        std::function<void(AdSites&)> reach;   // from the terrace, up to the moment the ad is asked for
        const char* button;                    // the screen's own button, tapped next
        const char* leadsTo;                   // the screen that button reports
    };
    static std::vector<Site> sites() {
        return {
            {"terrace entry",
             [](AdSites& t) {
                 t.s.enter(TerraceScene::createScene());
                 t.wait(1.0f);
             },
             "button_shop", "ShopScene"},
            {"shop entry", [](AdSites& t) { t.tap("button_shop"); }, "Button_1", "TerraceScene"},
            {"catalogue entry", [](AdSites& t) { t.tap("button_album"); }, "Button_1", "TerraceScene"},
            {"toy choice entry", [](AdSites& t) { t.tap("button_toys"); }, "Button_1", "TerraceScene"},
            {"play popup's close",
             [](AdSites& t) {
                 t.tap("1001,0,0");
                 Node* picture = t.find("pop_normal_happy/Panel");
                 if (!picture) return;
                 const engine::Size size = picture->getContentSize();
                 const engine::Vec2 centre = picture->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
                 t.s.runner().touchBegan(1, centre);
                 for (int i = 0; i < 150; ++i) {
                     t.s.runner().touchMoved(1, centre + engine::Vec2(i % 2 ? 2.0f : -2.0f, 0));
                     if (i % 10 == 9) t.wait(0);
                 }
                 t.s.runner().touchEnded(1, centre);
                 t.wait(2.0f);   // the reaction
                 t.tap(Popup::findBelow(TerraceScene::getRunningTerrace()->getChildByTag(TerraceScene::kPlayWithBlubbyPopup),
                                        "Panel", "button_close"));
             },
             "button_shop", "ShopScene"},
            {"gift list's close after the last gift",
             [](AdSites& t) {
                 t.tap("button_balloon");
                 Node* all = t.find("all_get");
                 t.tap(all);
                 if (all) t.tap(all->getParent()->getChildByName("button_close"));
             },
             "button_shop", "ShopScene"},
        };
    }
    // The seeded terrace shown, its own entry's ad closed when one shows.
    void onTheTerrace() {
        s.enter(TerraceScene::createScene());
        wait(1.0f);
        if (standInShows()) tap(overlay->findDescendant(platform::DesktopOverlay::kInterstitialClose));
    }

    RealScreens s;
    engine::RefPtr<platform::DesktopOverlay> overlay;
};

} // namespace

TEST_F(AdSites, WithNoFillTheAdIsAskedForAndTheNextTapIsTheScreens) {
    for (const Site& site : sites()) {
        onTheTerrace();
        const int asked = count("showNADInterstitialView");
        site.reach(*this);
        EXPECT_EQ(count("showNADInterstitialView"), asked + 1) << site.name;
        EXPECT_FALSE(standInShows()) << site.name;
        const int before = reported(site.leadsTo);
        tap(site.button);
        EXPECT_EQ(reported(site.leadsTo), before + 1) << site.name << ": " << site.button << " did its work";
        wait(1.0f);
    }
}

TEST_F(AdSites, WithDemoAdsTheStandInTakesTheNextTapUntilItIsClosed) {
    setenv("ZURURIVA_DESKTOP_ADS", "demo", 1);
    for (const Site& site : sites()) {
        onTheTerrace();
        const int asked = count("showNADInterstitialView");
        site.reach(*this);
        EXPECT_EQ(count("showNADInterstitialView"), asked + 1) << site.name;
        ASSERT_TRUE(standInShows()) << site.name;
        const int before = reported(site.leadsTo);
        tap(site.button);
        EXPECT_EQ(reported(site.leadsTo), before) << site.name << ": the stand-in took the tap";
        EXPECT_TRUE(standInShows()) << site.name;
        tap(overlay->findDescendant(platform::DesktopOverlay::kInterstitialClose));
        EXPECT_FALSE(standInShows()) << site.name;
        tap(site.button);
        EXPECT_EQ(reported(site.leadsTo), before + 1) << site.name << ": after the close the button works";
        wait(1.0f);
    }
}
