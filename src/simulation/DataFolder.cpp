#include "simulation/DataFolder.h"

#include "base/Settings.h"
#include "data/Database.h"
#include "data/MasterDAO.h"
#include "data/ParameterDAO.h"
#include "data/SQLiteDAO.h"
#include "data/StoreUpgrade.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"
#include "simulation/DataManager.h"

#include <cstdio>

StoreStatus DataFolder::open(const std::string& folder) {
    switchTo(folder);
    StoreStatus status = openFile();
    if (!status.ok()) return status;
    status = upgrade();
    if (!status.ok()) return status;
    // The store checks go here: a stage of its own that returns its StoreStatus, on the file
    // the upgrade brought to this version.
    status = createMissingTables();
    if (!status.ok()) return status;
    load();
    return status;
}

void DataFolder::switchTo(const std::string& folder) {
    const std::string file = folder + "/" + kDatabaseFile;
    Database::getInstance().useFile(file);
    SQLiteDAO::moveAllTo(file);
    ParameterDAO::getInstance()->forgetFolder();
    MasterDAO::getInstance()->forgetFolder();
    DataManager::getInstance()->forgetFolder();
    engine::FileUtils::shared().setWritablePath(folder);   // photos, share pictures, the key-value store
    engine::KeyValueStore::shared().reload();
}

StoreStatus DataFolder::openFile() {
    Settings& settings = Settings::getInstance();
    const std::string& key = settings.databaseKey();
    if (key.empty()) return StoreStatus::cannotOpen(SQLITE_AUTH, settings.keyError());
    Database& database = Database::getInstance();
    if (const int rc = database.connect(key); rc != 0) return StoreStatus::cannotOpen(rc, database.statusText());
    return StoreStatus{};
}

StoreStatus DataFolder::upgrade() {
    const StoreUpgrade::Result result = StoreUpgrade::run();
    const std::string file = Database::getInstance().file();
    switch (result.outcome) {
    case StoreUpgrade::Result::Outcome::kCurrent:
        return StoreStatus{};
    case StoreUpgrade::Result::Outcome::kUpgraded:
        std::fprintf(stderr, "zururiva: the game data was upgraded from version %d to %d\n", result.from, result.to);
        return StoreStatus{};
    case StoreUpgrade::Result::Outcome::kNewerFile:
        return StoreStatus{StoreStatus::Outcome::kNewerFile, SQLITE_CANTOPEN, "The game data " + file + ": " + result.message + "."};
    case StoreUpgrade::Result::Outcome::kFailed:
        break;
    }
    return StoreStatus{StoreStatus::Outcome::kUpgradeFailed, result.code != 0 ? result.code : SQLITE_ERROR,
                       "The game data " + file + ": " + result.message + "."};
}

StoreStatus DataFolder::createMissingTables() { return DataManager::getInstance()->initialize(); }

void DataFolder::load() {
    DataManager* manager = DataManager::getInstance();
    manager->copyDB2Data();
    manager->copyDB2Field();
}
