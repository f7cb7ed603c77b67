#pragma once
// The first scene: the loading screen while the master data is fetched and imported, then the
// terrace (or its tutorial). Its scene carries tag 1, by which the app knows the logo shows.
// Offline with no master data stored yet, it says so and tries again.

#include "app/BaseScene.h"

namespace engine { class Scene; }

class LogoScene : public BaseScene {
public:
    static engine::Scene* createScene();   // a new scene (tag 1) holding one LogoScene layer
    static LogoScene* create();
    ~LogoScene() override;

    void onEnter() override;               // loading screen, version document, ads loaded

    static bool isStarting();              // a logo scene is alive and its start-up chain has not ended
    static constexpr int kSceneTag = 1;
    static constexpr float kRetrySeconds = 5.0f;
    static constexpr const char* kOfflineMessage = "无法连接服务器，稍后自动重试…";   // no server: trying again soon

private:
    LogoScene() = default;
    void requestVersionDocument();         // the start-up chain's first step
    void showOffline();                    // the message, and a retry after kRetrySeconds

    static LogoScene* starting_;
};
