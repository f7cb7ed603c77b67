#pragma once
// The credits (scene 15): the studio, the art and sound made here, and every library and font the
// player's copy contains or uses, with their licences, in a list that scrolls; "Button_back"
// returns to the settings.

#include "engine/core/Layer.h"
#include "engine/ui/TouchEventType.h"

namespace engine { class Node; class Scene; }

class CreditScene : public engine::Layer {
public:
    static engine::Scene* createScene();   // a new scene holding one credits screen
    static CreditScene* create();
    bool init() override;                  // the layer's own initialisation, named "CreditScene"
    void onEnter() override;               // "credit.csb" as "sceneBackground", its back button

    void onTouchBackButton(engine::Node* sender, engine::TouchEventType type);  // ended: the settings

private:
    CreditScene() = default;
};
