/*
 * Passes the game's request for the offer wall, arguments unchanged, to the platform's plug-in
 * object.
 */
#include "platform/ApppAppPlayPlugin.h"

#include "platform/PlatformServices.h"

void ApppAppPlayPlugin::show(const std::string& activityClass, const std::string& id, const std::string& key,
                             const std::string& orientation) {
    platform::PlatformServices::plugins().wallShow(activityClass, id, key, orientation);
}
