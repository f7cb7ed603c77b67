/*
 * Tracking calls pass straight to the installed plug-in host; only the conversion check works
 * locally, by looking for a marker file.
 */
#include "platform/FoxPlugin.h"

#include "engine/resources/FileUtils.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"

#include <filesystem>

void FoxPlugin::sendConversion(const std::string& address) {
    platform::PlatformServices::plugins().foxSendConversion(address);
}

void FoxPlugin::sendStartSession() { platform::PlatformServices::plugins().foxSendStartSession(); }

void FoxPlugin::sendLtv(const std::string& pointId) { platform::PlatformServices::plugins().foxSendLtv(pointId); }

bool FoxPlugin::conversionSentBefore() {
    std::string folder = engine::FileUtils::shared().getWritablePath();
    folder.pop_back();   // the trailing "/"
    // With an error code passed, exists does not throw on a filesystem error; it returns false,
    // which reads as not sent.
    std::error_code ec;
    return std::filesystem::exists(platform::DesktopHost::conversionMarker(folder), ec);
}
