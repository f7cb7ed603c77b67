#include "game/GameStartup.h"

#include "app/NativeEntries.h"
#include "base/Settings.h"
#include "engine/app/Application.h"
#include "engine/device/SafeFile.h"
#include "engine/resources/FileUtils.h"
#include "game/ScreenTable.h"

#include <filesystem>

namespace {

bool holdsResources(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder / "res", ec);
}

} // namespace

std::string GameStartup::resourceRoot() {
    const std::string configured = Settings::getInstance().resDir();
    if (!configured.empty()) return configured;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A build folder holds res/ beside the program; an installed game keeps it in
        // share/zururiva/ of its own prefix (bin/zururiva -> share/zururiva/res).
        const std::filesystem::path folder = program.parent_path();
        if (holdsResources(folder)) return folder.string();
        const std::filesystem::path installed = folder.parent_path() / "share" / "zururiva";
        if (holdsResources(installed)) return installed.string();
    }
    return ".";
}

void GameStartup::configureEngine() {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string& data = Settings::getInstance().dataDir();
    // Made owner-only (or tightened) before anything is written there: what the game writes first
    // may not go through the engine.
    engine::SafeFile::secureFolder(data);
    files.setWritablePath(data);
    files.setResourceRoot(resourceRoot());
    engine::Application::shared().setProgramName(kProgramName);
}

void GameStartup::configure() {
    configureEngine();
    ScreenTable::install();
    NativeEntries::listen();
}
