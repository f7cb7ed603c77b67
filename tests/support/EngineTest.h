#pragma once
// A fixture for tests that drive the engine headless: a fresh temporary folder as the
// writable folder and resource root, a clean scene runner, and helpers to write small files
// and step frames. Lookups are strict in every test (support/StrictLookups.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/resources/FileUtils.h"
#include "support/TempDir.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.useAsDataDir();
        engine::FileUtils::shared().setResourceRoot(dir.path());
        engine::FileUtils::shared().setWritablePath(dir.path());
        engine::FileUtils::shared().setSearchPaths({""});
        runner().startFrameLoop();
    }
    void TearDown() override {
        runner().end();
        runner().events().removeAllListeners();
        engine::ReleasePool::shared().drain();
    }

    static engine::SceneRunner& runner() { return engine::SceneRunner::shared(); }

    // writes a file below the temporary folder (folders are made as needed)
    std::string write(const std::string& name, const std::string& contents) {
        std::string path = dir.file(name);
        std::string folder = path.substr(0, path.rfind('/'));
        std::filesystem::create_directories(folder);
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // a running scene to hang nodes on
    engine::Scene* startScene() {
        engine::Scene* s = engine::Scene::create();
        runner().runWithScene(s);
        return s;
    }

    void frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runner().step(seconds);
    }

    TempDir dir;
};

} // namespace testsupport
