#pragma once
// The placing tutorial (scene 14): the placing screen without its header, and one marker that
// acts, place 3's. Tapping it writes progress 4 and returns to the terrace tutorial, which puts
// the toy there itself when its story ends; nothing is written to the field here.

#include "shop/PutScene.h"

namespace engine { class Scene; }

class TutorialPutScene : public PutScene {
public:
    static constexpr int kArrowZ = 100000;
    static constexpr int kTutorialPlace = 3;

    static engine::Scene* createScene();
    static TutorialPutScene* create();
    bool init() override;                              // the plain layer: no listener, no header
    void onEnter() override;                           // the placing screen's entry, then the arrow

    void tapPlace(Node* sender, TouchEventType type) override;        // place 3 only: progress 4, the terrace tutorial
    void playWithBlubby(Node* sender, TouchEventType type) override;  // the same as tapPlace

    void startTutorial();                              // the arrow placed and looping
    void setTutorialTapPointPosition();                // on place 3 at step 11, else the window's middle

    Node* tutorialArrow = nullptr;                     // "tutorial_arrow.csb", z 100000

protected:
    TutorialPutScene() = default;
};
