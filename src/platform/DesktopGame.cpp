/*
 * Wires the desktop loop, the host and the application object together on construction, and
 * detaches the last two from the shared services on destruction.
 */
#include "platform/DesktopGame.h"

#include "app/DeveloperSeed.h"
#include "app/SceneManager.h"
#include "engine/app/Application.h"
#include "engine/core/SceneRunner.h"
#include "engine/host/DesktopLoop.h"
#include "platform/PlatformServices.h"

namespace platform {

DesktopGame::DesktopGame(engine::DesktopLoop& loop, bool seed) : host_(std::make_shared<DesktopHost>()) {
    PlatformServices::useDesktopHost(host_);
    host_->setLifecycle([&loop] { loop.enterBackground(); }, [&loop] { loop.enterForeground(); });
    loop.setEveryPass([host = host_.get()](double seconds) { host->update(seconds); });
    if (seed) DeveloperSeed::requestAtStart();
    // "seed" in a script or the developer console: the seeded player, shown on the terrace.
    loop.setCommand("seed", [] {
        // A returned text says why the command did nothing; an empty one means it was carried out.
        if (!DeveloperSeed::apply()) return std::string("no master data yet: seed once the terrace shows");
        engine::SceneRunner::shared().events().removeAllListeners();
        SceneManager::switchManager(EnumList::kSceneTerrace);
        return std::string();
    });
    // Set last, so the host and the "seed" command are in place before app_ gets its first
    // callback.
    engine::Application::shared().setDelegate(&app_);
}

DesktopGame::~DesktopGame() {
    // The delegate points at the member app_, which is destroyed right after this body.
    engine::Application::shared().setDelegate(nullptr);
    PlatformServices::reset();
}

} // namespace platform
