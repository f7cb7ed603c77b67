/*
 * Static calls that pass their arguments unchanged to the plug-ins object of PlatformServices,
 * looked up anew on each call.
 */
#include "platform/FoxPlugin.h"

#include "platform/PlatformServices.h"

void FoxPlugin::sendConversion(const std::string& address) {
    platform::PlatformServices::plugins().foxSendConversion(address);
}

void FoxPlugin::sendStartSession() { platform::PlatformServices::plugins().foxSendStartSession(); }

void FoxPlugin::sendLtv(const std::string& pointId) { platform::PlatformServices::plugins().foxSendLtv(pointId); }
