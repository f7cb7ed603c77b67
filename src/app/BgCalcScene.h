#pragma once
// The catch-up scene shown on every return from the background: the loading animation, and once
// its entering transition has finished, the catch-up (ended visits become gifts, each place gets
// its current visitors), the visit time, then the terrace. Its loading screen is also the logo
// scene's.

#include "app/BaseScene.h"

namespace engine { class Scene; }

class BgCalcScene : public BaseScene {
public:
    static engine::Scene* createScene();        // a new scene holding one BgCalcScene layer
    static BgCalcScene* create();
    ~BgCalcScene() override;

    void onEnter() override;                    // the loading screen
    void onEnterTransitionDidFinish() override; // catch-up, visit time, listeners off, the terrace

    // The app leaves again before a waiting catch-up scene got to its catch-up: it runs now, so
    // the planning run that follows never plans over visits that were not yet counted.
    static void catchUpIfWaiting();

    // "loading.csb" width-fitted and hung from the top centre, z 1, tag 1, looping.
    static void addLoadingScreen(BaseScene* layer);
    static constexpr const char* kLoadingFile = "loading.csb";

private:
    BgCalcScene();
    void catchUp();                             // once per scene

    bool caughtUp_ = false;
    static BgCalcScene* waiting_;               // the scene whose catch-up has not run yet
};
