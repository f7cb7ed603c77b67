#include "platform/GoogleAnalyticsTracker.h"

#include "platform/PlatformServices.h"

// A null name is sent as an empty string, since building a std::string from null is undefined.
void GoogleAnalyticsTracker::sendScreen(const char* name) {
    platform::PlatformServices::activity().sendScreen(name ? name : "");
}
