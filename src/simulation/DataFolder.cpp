#include "simulation/DataFolder.h"

#include "base/Settings.h"
#include "data/Database.h"
#include "data/MasterDAO.h"
#include "data/ParameterDAO.h"
#include "data/SQLiteDAO.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"
#include "simulation/DataManager.h"

StoreStatus DataFolder::open(const std::string& folder) {
    switchTo(folder);
    StoreStatus status = openFile();
    if (!status.ok()) return status;
    // The schema's upgrade steps, then the store checks, go here: each a stage of its own that
    // returns its StoreStatus, on the file openFile has proved readable.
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

StoreStatus DataFolder::createMissingTables() { return DataManager::getInstance()->initialize(); }

void DataFolder::load() {
    DataManager* manager = DataManager::getInstance();
    manager->copyDB2Data();
    manager->copyDB2Field();
}
