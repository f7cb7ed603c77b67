#include "app/StoreFailure.h"

#include "base/Settings.h"
#include "platform/CommonNativeBridge.h"

#include <cstdio>

namespace {
constexpr const char* kDefaultTitle = "游戏数据打不开";
constexpr const char* kDefaultMessage =
    "游戏数据现在打不开。为了保护你的进度，游戏没有改动它。请确认设备还有存储空间，然后重新打开游戏。点击确定后游戏会关闭。";
} // namespace

void StoreFailure::report(const StoreStatus& status) {
    std::fprintf(stderr, "zururiva: the game data cannot be opened: %s\n", status.message.c_str());
    CommonNativeBridge::showMessageBox(title(status), message(status));
}

std::string StoreFailure::title(const StoreStatus&) { return Settings::getInstance().get("store_failed_title", kDefaultTitle); }

std::string StoreFailure::message(const StoreStatus&) {
    return Settings::getInstance().get("store_failed_message", kDefaultMessage);
}
