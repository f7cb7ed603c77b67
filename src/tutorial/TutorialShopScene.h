#pragma once
// The shop tutorial (scene 13): the shop with its toys only, the list still, and one thing to
// do, buying the first toy. A looping arrow points at the first toy (step 8), at the popup's
// buy button (9) and at the offer to go and place it (10); every other toy, the tabs, the food,
// the exchanges and the expansion do nothing. The way on writes progress 3 and opens the
// placing tutorial; the back button returns to the terrace tutorial.

#include "shop/ShopScene.h"

#include "base/EnumList.h"
namespace engine { class Scene; }

class TutorialShopScene : public ShopScene {
public:
    static constexpr int kArrowZ = 100000;
    static constexpr int kFirstToyTag = EnumList::kToyFirst;

    static engine::Scene* createScene();
    static TutorialShopScene* create();
    bool init() override;                              // the plain layer: no listener of the shop
    void onEnter() override;                           // the shop's entry, the list still, the arrow

    // --- the shop's operations, replaced ---
    void settingScrollView() override;                 // the toy rows and their header only, at the top
    void addObject() override;                         // only the toys
    void tapToy(Node* sender, TouchEventType type) override;        // the first toy only: its popup, step 9
    void tapFood(Node* sender, TouchEventType type) override {}
    void tapTabExpansion(Node* sender, TouchEventType type) override {}
    void buyItem(Node* sender, TouchEventType type) override;       // buys toy 1 when it can, step 10
    void onTouchBackButton(Node* sender, TouchEventType type) override;  // the terrace tutorial
    void toPutScene(Node* sender, TouchEventType type) override;    // progress 3, step 11, the placing tutorial
    void createPopup() override;                       // the toy popup (5) and the offer to place it (7)

    // --- added ---
    void startTutorial();                              // the arrow placed and looping
    void setTutorialTapPointPosition();                // the arrow on the step's target, shown

    Node* tutorialArrow = nullptr;                     // "tutorial_arrow.csb", z 100000

protected:
    TutorialShopScene() = default;

private:
    void cancelPurchase(Node* sender, TouchEventType type);   // the toy popup's cancel: back to step 8
};
