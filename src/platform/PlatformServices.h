#pragma once
// The backends the bridges call: the activity host and the plug-in host of this build. The
// desktop host serves both unless the library was loaded by Java (JNI_OnLoad installs the
// JNI hosts) or a test installed its own.

#include "platform/ActivityHost.h"
#include "platform/PluginHost.h"

#include <memory>

namespace platform {

class DesktopHost;

class PlatformServices {
public:
    static ActivityHost& activity();     // the app activity's side
    static PluginHost& plugins();        // the vendors' side

    static void install(std::shared_ptr<ActivityHost> activity, std::shared_ptr<PluginHost> plugins);
    static void useDesktopHost(std::shared_ptr<DesktopHost> host);   // both sides from one desktop host
    static void reset();                 // back to a fresh desktop host on next use (tests)
};

} // namespace platform
