/*
 * Chooses between two pairs of title and text by the status outcome, each text replaceable through
 * Settings, and shows the pair in the platform's message box. Title and text are picked by the
 * same test, so the two match.
 */
#include "app/StoreFailure.h"

#include "base/Settings.h"
#include "platform/CommonNativeBridge.h"

#include <cstdio>

namespace {
constexpr const char* kDefaultTitle = "游戏数据打不开";
constexpr const char* kDefaultMessage =
    "游戏数据现在打不开。为了保护你的进度，游戏没有改动它。请确认设备还有存储空间，然后重新打开游戏。点击确定后游戏会关闭。";
// A file of a newer game: no space to free, no retry that helps; the player needs that game.
constexpr const char* kNewerTitle = "请更新游戏";
constexpr const char* kNewerMessage =
    "这份游戏数据来自更新版本的游戏，这个版本打不开它，也没有改动它。请安装最新版本后再打开。点击确定后游戏会关闭。";

// Every other outcome gets the general texts, even a success, so report() is for failures only.
bool newer(const StoreStatus& status) { return status.outcome == StoreStatus::Outcome::kNewerFile; }
} // namespace

void StoreFailure::report(const StoreStatus& status) {
    // Written first, so the detail is already out while the box is showing.
    std::fprintf(stderr, "zururiva: the game data cannot be opened: %s\n", status.message.c_str());
    CommonNativeBridge::showMessageBox(title(status), message(status));
}

std::string StoreFailure::title(const StoreStatus& status) {
    if (newer(status)) return Settings::getInstance().get("store_newer_title", kNewerTitle);
    return Settings::getInstance().get("store_failed_title", kDefaultTitle);
}

std::string StoreFailure::message(const StoreStatus& status) {
    if (newer(status)) return Settings::getInstance().get("store_newer_message", kNewerMessage);
    return Settings::getInstance().get("store_failed_message", kDefaultMessage);
}
