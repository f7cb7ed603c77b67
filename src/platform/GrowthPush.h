#pragma once
// Growth Push device registration and events, as the game calls it.

#include <string>

class GrowthPush {
public:
    static void initialize(const std::string& applicationId, const std::string& credential, int environment,
                           bool debug);                               // environment 2, debug true at launch
    static void registerDeviceToken(const std::string& senderId);
    static void trackEvent(const std::string& name);                  // "Launch"
    static void setDeviceTags();
    static void clearBadge();
};
