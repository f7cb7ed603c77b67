/*
 * Holds the two hosts that the bridges call and creates a desktop host when they are missing. All
 * access goes through backends(), which fills the gap before returning.
 */
#include "platform/PlatformServices.h"

#include "platform/DesktopHost.h"

namespace platform {
namespace {

struct Backends {
    std::shared_ptr<ActivityHost> activity;
    std::shared_ptr<PluginHost> plugins;
    std::shared_ptr<DesktopHost> desktop;
};

Backends& backends() {
    static Backends b;
    // One missing side replaces both, so a host installed next to a null one is dropped at the
    // next use.
    if (!b.activity || !b.plugins) {
        b.desktop = std::make_shared<DesktopHost>();
        b.activity = b.desktop;
        b.plugins = b.desktop;
    }
    return b;
}

} // namespace

ActivityHost& PlatformServices::activity() { return *backends().activity; }

PluginHost& PlatformServices::plugins() { return *backends().plugins; }

void PlatformServices::install(std::shared_ptr<ActivityHost> activity, std::shared_ptr<PluginHost> plugins) {
    Backends& b = backends();
    b.activity = std::move(activity);
    b.plugins = std::move(plugins);
    // Releases this holder's share of the desktop host, including one that backends() has just
    // created.
    b.desktop.reset();
}

void PlatformServices::useDesktopHost(std::shared_ptr<DesktopHost> host) {
    Backends& b = backends();
    b.desktop = std::move(host);
    b.activity = b.desktop;
    b.plugins = b.desktop;
}

void PlatformServices::reset() {
    Backends& b = backends();
    b.activity.reset();
    b.plugins.reset();
    b.desktop.reset();
}

} // namespace platform
