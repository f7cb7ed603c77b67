#include "simulation/DataFolder.h"

#include "base/Settings.h"
#include "data/Database.h"
#include "data/GameTables.h"
#include "data/MasterDAO.h"
#include "data/ParameterDAO.h"
#include "data/SQLiteDAO.h"
#include "data/StoreUpgrade.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"
#include "simulation/DataManager.h"

#include <cstdio>
#include <set>

StoreStatus DataFolder::open(const std::string& folder) {
    switchTo(folder);
    StoreStatus status = openFile();
    if (!status.ok()) return status;
    status = upgrade();
    if (!status.ok()) return status;
    status = checkPlayerTables();
    if (!status.ok()) return status;
    status = createMissingTables();
    if (!status.ok()) return status;
    load();
    return status;
}

void DataFolder::switchTo(const std::string& folder) {
    const std::string file = folder + "/" + kDatabaseFile;
    Database::getInstance().useFile(file);
    SQLiteDAO::moveAllTo(file);
    forgetDerivedValues();
    engine::FileUtils::shared().setWritablePath(folder);   // photos, share pictures, the key-value store
    engine::KeyValueStore::shared().reload();
}

void DataFolder::close() {
    Database::getInstance().useFile("");
    SQLiteDAO::moveAllTo(Database::getInstance().file());
    forgetDerivedValues();
    engine::KeyValueStore::shared().reload();
}

// What the game derived from the folder before: the parameter record, the download decision,
// the field data and the values scenes carried.
void DataFolder::forgetDerivedValues() {
    ParameterDAO::getInstance()->forgetFolder();
    MasterDAO::getInstance()->forgetFolder();
    DataManager::getInstance()->forgetFolder();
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

// A file that holds the player's tables but misses one of them is not whole (a table dropped by
// hand, files put together from two): making the missing one anew with its first rows beside the
// others would give an old player a new player's shells or tutorial. It is refused as damaged and
// left as it is. A new file holds none of them yet and gets them all.
StoreStatus DataFolder::checkPlayerTables() {
    Database& database = Database::getInstance();
    sqlite3* db = nullptr;
    if (const int rc = database.open(database.file(), Settings::getInstance().databaseKey(), &db); rc != 0)
        return StoreStatus::cannotOpen(rc, database.statusText());
    std::set<std::string> present;
    sqlite3_stmt* names = nullptr;
    int rc = database.prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table';", &names);
    if (rc == SQLITE_OK) {
        while ((rc = database.step(db, names, false)) == SQLITE_ROW)
            present.insert(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    }
    database.release(names);
    database.endOperation(db);
    if (rc != SQLITE_DONE) return StoreStatus::cannotOpen(rc, "The game data " + database.file() + " cannot be read. It was left untouched.");

    std::string missing;
    bool holdsAny = false;
    for (const TableDefinition* table : GameTables::all) {
        if (table->owner != TableDefinition::Player) continue;
        if (present.count(table->name)) holdsAny = true;
        else missing += std::string(missing.empty() ? "" : ", ") + table->name;
    }
    if (!holdsAny || missing.empty()) return StoreStatus{};
    return StoreStatus::cannotOpen(SQLITE_CORRUPT, "The game data " + database.file() + " misses the player table " +
                                                       missing + ": it is damaged and was left untouched.");
}

StoreStatus DataFolder::createMissingTables() { return DataManager::getInstance()->initialize(); }

void DataFolder::load() {
    DataManager* manager = DataManager::getInstance();
    manager->copyDB2Data();
    manager->copyDB2Field();
}
