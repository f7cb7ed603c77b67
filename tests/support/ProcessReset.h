#pragma once
// Gives every test the process as the one before found it, so that a test binary run whole
// behaves as each test run alone (CTest runs one per process; a developer runs the binary).
// Once a test and its fixture are gone:
//
//   - a listener of the application's own (added without an owner node) that the test left
//     registered fails that test: it would answer the next test's events with this one's
//     captured, freed objects. The game's start-up listener (NativeEntries) is the start-up's,
//     and is stopped first;
//   - the scene runner ends every scene and listener and takes its first settings again (frame
//     loop on, design size, no canvas, overlay or touch filter); the application forgets its
//     delegate;
//   - HTTP requests still in flight are waited for (a server that does not answer ends them by
//     its timeout), then the main-thread queue is emptied without running what waits;
//   - the audio player is chosen again on next use, the clock is real time again, the platform's
//     hosts and the video plug-in's receivers are forgotten, the scene-file, texture and
//     sprite-frame caches are emptied;
//   - the environment is what it was when the binary started (the data folder, the key, SDL's
//     drivers, the crash hook's variable), the settings and the crash hook read it again, and
//     every store is closed with every cached copy forgotten (the test's folder is gone).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/DeveloperSeed.h"
#include "app/NativeEntries.h"
#include "base/Settings.h"
#include "data/CrashHook.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneRunner.h"
#include "engine/device/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/PlatformServices.h"
#include "simulation/DataFolder.h"

extern char** environ;

namespace testsupport {

class ProcessReset : public ::testing::EmptyTestEventListener {
public:
    ProcessReset() : environment_(currentEnvironment()) {}

    void OnTestEnd(const ::testing::TestInfo&) override {
        NativeEntries::stopListening();
        engine::SceneRunner& runner = engine::SceneRunner::shared();
        for (const std::string& left : runner.events().applicationListeners()) {
            ADD_FAILURE() << "the test left a listener of the application's own registered (" << left
                          << "): remove it before the test ends (its callback may reach the test's freed objects)";
        }
        runner.reset();
        engine::Application::shared().reset();
        waitForRequestsInFlight();
        engine::MainThreadQueue::shared().clear();

        engine::AudioPlayer::install(nullptr);
        engine::Clock::reset();
        engine::ScreenCapture::shared().setScreen(nullptr);
        platform::PlatformServices::reset();
        ApppPlayVideoAdSDKPlugin::reset();
        DeveloperSeed::takeRequest();
        engine::SceneFileLoader::clearCache();
        engine::TextureCache::shared().removeAllTextures();
        engine::SpriteFrameCache::shared().removeSpriteFrames();

        restoreEnvironment();
        Settings::getInstance().reload();
        CrashHook::readEnvironmentAgain();
        DataFolder::close();
    }

private:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    static Environment currentEnvironment() {
        Environment out;
        for (char** entry = environ; entry && *entry; ++entry) {
            const std::string text = *entry;
            const auto eq = text.find('=');
            if (eq != std::string::npos) out.emplace_back(text.substr(0, eq), text.substr(eq + 1));
        }
        return out;
    }

    void restoreEnvironment() const {
        for (const auto& [name, value] : currentEnvironment()) {
            bool kept = false;
            for (const auto& start : environment_) kept = kept || start.first == name;
            if (!kept) unsetenv(name.c_str());
        }
        for (const auto& [name, value] : environment_) setenv(name.c_str(), value.c_str(), 1);
    }

    static void waitForRequestsInFlight() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (engine::HttpClient::shared().inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const Environment environment_;   // as the binary started, after the test main's own choices
};

} // namespace testsupport
