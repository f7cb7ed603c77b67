#pragma once
// The set-up the screens beyond the terrace share in their tests: the real terrace's files and
// master data (RealTerrace), a silent audio player that remembers what played, the desktop
// browser kept closed, and the running screen with what it made the platform do.
//
//     class ShopFixture : public terracetest::RealScreens { ... };
//     s.enter(ShopScene::createScene());
//     EXPECT_EQ(s.played("se_01_tap"), 1);
//     EXPECT_TRUE(s.called("onLaunchBrowser", "\"https://..."));

#include "RealTerrace.h"

#include "base/Settings.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace terracetest {

class RealScreens {
public:
    RealScreens() {
        setenv("ZURURIVA_DESKTOP_BROWSER", "off", 1);
        Settings::getInstance().reload();
        auto silent = std::make_unique<engine::SilentAudioPlayer>();
        audio = silent.get();
        engine::AudioPlayer::install(std::move(silent));
    }
    ~RealScreens() { unsetenv("ZURURIVA_DESKTOP_BROWSER"); }
    RealScreens(const RealScreens&) = delete;
    RealScreens& operator=(const RealScreens&) = delete;

    static engine::SceneRunner& runner() { return engine::SceneRunner::shared(); }

    // --- running screens ---
    void enter(engine::Scene* scene) {
        runner().runWithScene(scene);
        frames(2);
    }
    void frames(int n) { game.frames(n); }
    void wait(float seconds) { frames(static_cast<int>(seconds * 60.0f) + 2); }
    engine::Node* screen() const {   // the running scene's screen layer
        engine::Scene* s = runner().getRunningScene();
        return s && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
    }
    std::string screenName() const { return screen() ? screen()->getName() : ""; }

    // --- what happened ---
    int played(const std::string& name) const {   // effects played whose path holds the name
        int n = 0;
        for (const std::string& path : audio->playedEffects()) n += path.find(name) != std::string::npos;
        return n;
    }
    // Whether the platform call log holds the call with arguments starting so.
    bool called(const std::string& call, const std::string& argsStart = "") const {
        const std::string want = "\"call\":\"" + call + "\",\"args\":[" + argsStart;
        for (const auto& line : game.host->log().lines())
            if (line.find(want) != std::string::npos) return true;
        return false;
    }
    std::string value(const std::string& sql) const { return game.store.value(sql); }

    RealTerrace game;
    engine::SilentAudioPlayer* audio = nullptr;
};

} // namespace terracetest
