/*
 * Forwards each call unchanged to the plug-ins object that PlatformServices returns, and keeps no
 * state of its own. Nothing here checks that initialize() ran before the other calls, so their
 * order is up to the caller.
 */
#include "platform/GrowthPush.h"

#include "platform/PlatformServices.h"

using platform::PlatformServices;

void GrowthPush::initialize(const std::string& applicationId, const std::string& credential, int environment,
                            bool debug) {
    PlatformServices::plugins().pushInitialize(applicationId, credential, environment, debug);
}

void GrowthPush::registerDeviceToken(const std::string& senderId) {
    PlatformServices::plugins().pushRegisterDeviceToken(senderId);
}

void GrowthPush::trackEvent(const std::string& name) { PlatformServices::plugins().pushTrackEvent(name); }

void GrowthPush::setDeviceTags() { PlatformServices::plugins().pushSetDeviceTags(); }

void GrowthPush::clearBadge() { PlatformServices::plugins().pushClearBadge(); }
