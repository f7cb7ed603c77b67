#pragma once
// One whole game on this machine, headless: a fresh data folder, the real master-data server
// with the shipped documents, the desktop host standing in for the phone (browser off), the
// silent audio player, and the application object driven by the engine's lifecycle the way the
// desktop window drives it. Frames are stepped by the test; HTTP runs for real on loopback.
//
//   GameSession game;
//   ASSERT_TRUE(game.launch());
//   ASSERT_TRUE(game.runUntil([&] { return game.screen() == "TutorialTerraceScene"; }));
//   game.minimise(); game.restore();

#include "app/AppDelegate.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"
#include "support/GameStore.h"
#include "support/MasterServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class GameSession {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameSession() {
        setenv("ZURURIVA_MASTER_HOST", server.url().c_str(), 1);
        setenv("ZURURIVA_CONTENT_HOST", server.url().c_str(), 1);
        setenv("ZURURIVA_DESKTOP_BROWSER", "off", 1);
        engine::KeyValueStore::shared().reload();
        auto silent = std::make_unique<engine::SilentAudioPlayer>();
        audio = silent.get();
        engine::AudioPlayer::install(std::move(silent));
        useResources();
        platform::PlatformServices::useDesktopHost(host);
        host->setLifecycle([] { engine::Application::shared().enterBackground(); },
                           [] { engine::Application::shared().enterForeground(); });
        engine::Application::shared().setDelegate(&app);
    }
    ~GameSession() {
        engine::SceneRunner::shared().end();
        engine::Application::shared().reset();
        ApppPlayVideoAdSDKPlugin::reset();
        platform::PlatformServices::reset();
        engine::AudioPlayer::install(nullptr);
    }

    bool launch() { return engine::Application::shared().launch(); }
    void minimise() { engine::Application::shared().enterBackground(); }   // the window's trips
    void restore() { engine::Application::shared().enterForeground(); }

    // One pass of the desktop loop: the host's timers (also while the frame loop is stopped), then a frame.
    void frame() {
        host->update(kFrame);
        engine::SceneRunner::shared().step(kFrame);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) frame();
    }
    // Frames until done() holds, waiting for real HTTP as needed; false after the time limit.
    bool runUntil(const std::function<bool()>& done, double realSeconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // --- what shows ---
    engine::Scene* scene() const { return engine::SceneRunner::shared().getRunningScene(); }
    std::string screen() const {   // the name of the running scene's screen layer ("" for none)
        engine::Scene* s = scene();
        return s && !s->getChildren().empty() ? s->getChildren().front()->getName() : "";
    }
    // A player who has launched the game before: the tracker's first trip is behind them.
    void markInstalled() { std::ofstream(platform::DesktopHost::conversionMarker(store.dir.path())) << "0\n"; }

    // Calls the game made into the platform, by name, in order (the host's own events left out).
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& line : host->log().lines()) {
            const std::string key = "\"call\":\"";
            const auto at = line.find(key);
            if (at == std::string::npos) continue;
            const auto from = at + key.size();
            const std::string call = line.substr(from, line.find('"', from) - from);
            if (call.rfind("host.", 0) != 0) out.push_back(call);
        }
        return out;
    }
    // Log lines of one call, whole.
    std::vector<std::string> callLines(const std::string& call) const {
        std::vector<std::string> out;
        for (const auto& line : host->log().lines())
            if (line.find("\"call\":\"" + call + "\"") != std::string::npos) out.push_back(line);
        return out;
    }
    int count(const std::string& sql) const { return std::atoi(store.value(sql).c_str()); }

    GameStore store;
    MasterServer server;
    std::shared_ptr<platform::DesktopHost> host = std::make_shared<platform::DesktopHost>(store.dir.path());
    engine::SilentAudioPlayer* audio = nullptr;
    AppDelegate app;

private:
    // The built resources when the asset pipeline has made them; otherwise a stand-in of the
    // one scene file the start-up shows and of the music, so the shell can be played before
    // the art exists.
    void useResources() {
        const std::string built = std::string(ZURURIVA_BINARY_DIR);
        if (std::filesystem::exists(built + "/res/loading.csb")) {
            engine::FileUtils::shared().setResourceRoot(built);
            return;
        }
        const std::string root = store.dir.file("resources");
        std::filesystem::create_directories(root + "/res");
        std::ofstream(root + "/res/loading.csb") << R"({"format": "zururiva-scene",
  "root": {"type": "Layer", "name": "loading", "children": [
    {"type": "Text", "name": "loading_text", "position": [320, 568], "text": "加载中"}]},
  "timeline": {"lastFrame": 30, "tracks": [{"node": "loading_text", "property": "opacity",
    "keys": [{"frame": 0, "value": 255}, {"frame": 15, "value": 80}, {"frame": 30, "value": 255}]}]}})";
        // The silent player plays only files that are there.
        std::filesystem::create_directories(root + "/res/sound/bgm");
        std::ofstream(root + "/res/sound/bgm/bgm_main_01_bpmdown.mp3") << "ID3";
        engine::FileUtils::shared().setResourceRoot(root);
    }
};

} // namespace testsupport
