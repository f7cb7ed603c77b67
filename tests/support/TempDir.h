#pragma once
// A fresh temporary folder per test, removed afterwards. `useAsDataDir()` points the game's
// writable folder at it (ZURURIVA_DATA_DIR, applied to the engine through the game's start-up).

#include "base/Settings.h"
#include "game/GameStartup.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zururiva-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void useAsDataDir() const {
        setenv("ZURURIVA_DATA_DIR", path_.c_str(), 1);
        Settings::getInstance().reload();
        GameStartup::configureEngine();
    }

private:
    std::string path_;
};

} // namespace testsupport
