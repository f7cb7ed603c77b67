#pragma once
// A screen to share from: a fresh store, the desktop host standing in for the phone (text
// field, posts into its outbox, the call log), a running scene and a small share dialog file
// holding exactly the nodes and clips the dialog uses.

#include "engine/audio/SilentAudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/resources/FileUtils.h"
#include "engine/scenefile/SceneFileLoader.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"
#include "support/GameStore.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sharetest {

// The dialog as laid out 960 wide: the panel with its title, text area, picture and buttons,
// opening in frames 0 to 15 and closing in 20 to 35.
inline std::string dialogFile() {
    return R"({"root":{"type":"Node","size":[960,1704],"position":[0,300],"children":[
        {"type":"Node","name":"alert_panel","size":[800,1000],"position":[480,852],"anchor":[0.5,0.5],"children":[
          {"type":"Text","name":"alert_title","text":"title","fontSize":40,"position":[400,980]},
          {"type":"Text","name":"alert_text","text":"","fontSize":28,"area":[600,150],"position":[100,250]},
          {"type":"ImageView","name":"alert_screenshot","picture":"img/dot.png","size":[400,300],"position":[400,560]},
          {"type":"Button","name":"alert_button_cancel","size":[200,80],"position":[220,90]},
          {"type":"Button","name":"alert_button_send","size":[200,80],"position":[580,90]}]}]},
      "timeline":{"lastFrame":35,"clips":{"alert_show":[0,15],"alert_hide":[20,35]},
        "tracks":[{"node":"alert_panel","property":"rotation","keys":[{"frame":0,"value":0},{"frame":35,"value":0}]}]}})";
}

class ShareFixture {
public:
    ShareFixture() {
        started = store.start().ok();
        host = std::make_shared<platform::DesktopHost>(store.dir.path());
        platform::PlatformServices::useDesktopHost(host);
        auto& files = engine::FileUtils::shared();
        files.setResourceRoot(store.dir.path());
        files.setWritablePath(store.dir.path());
        files.setSearchPaths({""});
        engine::SceneFileLoader::clearCache();
        write("common_share_alert.csb", dialogFile());
        write("res/common_share_alert.csb", dialogFile());   // Facebook's name for it
        testsupport::writePng(store.dir.file("img/dot.png"), 8, 8);
        write("res/sound/se/common_btn.mp3", "");
        auto silent = std::make_unique<engine::SilentAudioPlayer>();
        audio = silent.get();
        engine::AudioPlayer::install(std::move(silent));
        runner().startFrameLoop();
        scene = engine::Scene::create();
        runner().runWithScene(scene);
        frames(1);
    }
    ~ShareFixture() {
        runner().end();
        runner().events().removeAllListeners();
        engine::ReleasePool::shared().drain();
        platform::PlatformServices::reset();
        engine::AudioPlayer::install(nullptr);
        runner().setDesignSize(engine::Size(640, 1136));
    }

    static engine::SceneRunner& runner() { return engine::SceneRunner::shared(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner().step(1.0f / 60.0f);
    }
    void wait(float seconds) { frames(static_cast<int>(seconds * 60.0f) + 2); }

    std::string write(const std::string& name, const std::string& contents) const {
        const std::string path = store.dir.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // Lets the desktop host finish a post's trip out and back, then runs what it handed back.
    void comeBack() {
        for (int i = 0; i < 200 && (host->away() || !engine::MainThreadQueue::shared().empty()); ++i) {
            host->update(0.05);
            frames(1);
        }
    }

    // The calls of the given name in the host's log.
    std::vector<std::string> calls(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& line : host->log().lines())
            if (line.find("\"call\":\"" + name + "\"") != std::string::npos) out.push_back(line);
        return out;
    }

    // The outbox's files, in name order.
    std::vector<std::filesystem::path> outbox() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(store.dir.file("outbox"), ec)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    int effects(const std::string& name) const {
        int n = 0;
        for (const std::string& path : audio->playedEffects()) n += path.find(name) != std::string::npos;
        return n;
    }

    testsupport::GameStore store;
    std::shared_ptr<platform::DesktopHost> host;
    engine::SilentAudioPlayer* audio = nullptr;
    engine::Scene* scene = nullptr;
    bool started = false;
};

} // namespace sharetest
