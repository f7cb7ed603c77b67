/*
 * Keeps one stored flag and settles its value at launch from the flag itself, the game database
 * and the tracker's marker. decideAtLaunch must run before either of those is written.
 */
#include "app/InstallReport.h"

#include "base/Settings.h"
#include "engine/device/KeyValueStore.h"
#include "platform/FoxPlugin.h"

#include <filesystem>

namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

bool holdsGameData() {
    std::error_code ec;
    // With the error code a missing file does not throw; an empty file counts as no data.
    const auto size = std::filesystem::file_size(Settings::getInstance().databasePath(), ec);
    return !ec && size > 0;
}

} // namespace

void InstallReport::decideAtLaunch() {
    if (store().findBoolForKey(kFlag)) return;
    if (holdsGameData() || FoxPlugin::conversionSentBefore()) {
        markReported();
    } else if (store().hasKey(kFlag)) {
        store().deleteValueForKey(kFlag);   // a damaged entry in a new folder: a first launch
    }
}

bool InstallReport::reported() { return store().getBoolForKey(kFlag, false); }

void InstallReport::markReported() { store().setBoolForKey(kFlag, true); }
