#pragma once
// A new player's tutorial with the game's own files (res/ of the build) and the shipped master
// data, at a chosen progress, and the player's moves on it.
//
//     TutorialFixture f;
//     f.setProgress(4);
//     TutorialTerraceScene* tutorial = f.enter();
//     f.touch();                                    // anywhere: the message goes on
//     f.tap(tutorial->findDescendant("1001,3,0"));  // the first creature

#include "../terrace/RealTerrace.h"

#include "app/SceneManager.h"
#include "data/UserStatusDAO.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Text.h"
#include "simulation/DataManager.h"
#include "terrace/Popup.h"
#include "tutorial/TutorialTerraceScene.h"

#include <gtest/gtest.h>
#include <string>

namespace tutorialtest {

class TutorialFixture {
public:
    TutorialFixture() { setProgress(0); }

    void setProgress(int progress) {
        UserStatusDAO::getInstance()->setTutorialFlag(static_cast<EnumList::tFinishTutorial>(progress));
    }
    static int progress() {
        UserStatusDAO* status = UserStatusDAO::getInstance();
        return status->intOf(status->getDataById(1), "tutorial_flag");
    }
    static int step() { return DataManager::getInstance()->tutorialStep; }

    TutorialTerraceScene* enter() {
        engine::SceneRunner::shared().runWithScene(TutorialTerraceScene::createScene());
        game.frames(2);
        return tutorial();
    }
    static TutorialTerraceScene* tutorial() { return dynamic_cast<TutorialTerraceScene*>(TerraceScene::getRunningTerrace()); }
    // The screen running now (the tutorial's or another), and its popups by tag.
    static engine::Node* screen() {
        engine::Scene* scene = engine::SceneRunner::shared().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    static engine::Node* popup(int tag) { return screen()->getChildByTag(tag); }
    static std::string text(int tag, const char* name) {
        auto* label = dynamic_cast<engine::Text*>(Popup::findBelow(popup(tag), "Panel", name));
        return label ? label->getString() : "(no text)";
    }
    static bool shown(int tag) {
        engine::OptionalLookup mayBeAbsent;
        engine::Node* layer = screen()->getChildByTag(tag);
        return layer && layer->isVisible();
    }

    // A finger down and up on the node's middle; then past the 0.4 s the tutorial blocks.
    void tap(engine::Node* node, float settle = 0.5f) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        at(node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)), settle);
    }
    void tapOn(int popupTag, const char* name, float settle = 0.5f) { tap(Popup::findBelow(popup(popupTag), "Panel", name), settle); }
    void touch(float settle = 0.5f) { at(engine::Vec2(320, 640), settle); }
    void at(const engine::Vec2& where, float settle) {
        engine::SceneRunner::shared().touchBegan(1, where);
        game.frames(1);
        engine::SceneRunner::shared().touchEnded(1, where);
        wait(settle);
    }
    void wait(float seconds) { game.frames(static_cast<int>(seconds * 60.0f) + 1); }

    // The first creature's card stroked: down on its picture, one move a frame for `seconds`, up.
    void stroke(float seconds) {
        engine::Node* area = Popup::findBelow(popup(TerraceScene::kPlayWithBlubbyPopup), "Panel", "pop_normal_happy")->getChildByName("Panel");
        const engine::Size size = area->getContentSize();
        const engine::Vec2 centre = area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::SceneRunner& runner = engine::SceneRunner::shared();
        runner.touchBegan(1, centre);
        game.frames(1);
        const int n = static_cast<int>(seconds * 60.0f);
        for (int i = 1; i <= n; ++i) {
            runner.touchMoved(1, centre + engine::Vec2(static_cast<float>(i % 20), 0));
            game.frames(1);
        }
        runner.touchEnded(1, centre);
        wait(0.5f);
    }

    // The story from a new player's progress 4 (the first toy bought and placed) to the card
    // stroked to a full meter.
    void fromPlacedToFullMeter() {
        setProgress(EnumList::kTutorialPut);
        enter();
        touch();   // 12 -> 14
        touch();   // 14 -> 15
        tap(tutorial()->findDescendant("1001,3,0"));   // the card, 16
        touch();   // 16 -> 17
        stroke(3.0f);
    }

    terracetest::RealTerrace game;
};

} // namespace tutorialtest
