/*
 * Prepares the table accessors for an opened data folder and moves the terrace's field data
 * between memory and the `userField` table. Start-up runs as a chain: initialize() fills the
 * accessors' map, copyDB2Data() walks that map to load the copies, and copyDB2Field() builds the
 * places from the loaded copy, so each step needs the one before it. After that, single places can
 * be refilled from the table, and copyField2DB() writes the places back together. forgetFolder()
 * takes the shared state back to its beginning, after which the chain has to run again.
 */
#include "simulation/DataManager.h"

#include "base/MyUtility.h"
#include "data/BlubbyDAO.h"
#include "data/Database.h"
#include "data/ExpandionDAO.h"
#include "data/FoodDAO.h"
#include "data/MasterDAO.h"
#include "data/MasterValidatorDAO.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/Transaction.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserPhotoDAO.h"
#include "data/UserSettingDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserToyDAO.h"
#include "data/UserTreasureDAO.h"
#include "engine/device/Clock.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserScheduleDAO.h"
#include "simulation/UserShellDAO.h"

DataManager* DataManager::instance = nullptr;

namespace {

// Registers the accessor under its table name, then declares its columns and creates its table.
template <class Accessor>
void registerAndPrepare(std::map<std::string, SQLiteDAO*>& accessors, const char* name) {
    // Assignment replaces an entry of the same name, so preparing the tables again leaves one
    // entry per table.
    accessors[name] = Accessor::getInstance();
    Accessor::getInstance()->initParam();
}

} // namespace

DataManager* DataManager::getInstance() {
    if (!instance) instance = new DataManager();
    return instance;
}

// With the pointer cleared, the next getInstance() builds a new manager; pointers obtained earlier
// no longer point to a live object.
DataManager::~DataManager() { instance = nullptr; }

// ---------------------------------------------------------------------------------------
// start-up

StoreStatus DataManager::initialize() {
    Database& database = Database::getInstance();
    Transaction firstStart;   // a first start creates every table and first row, or nothing
    if (firstStart.status() != 0) return StoreStatus::cannotOpen(firstStart.status(), database.statusText());

    MasterDAO::getInstance()->initParam();   // not in the map
    MasterValidatorDAO::getInstance()->initParam();   // not in the map either: no document names it
    // These names are the keys by which importMasterData() and hasMasterData() find the master
    // tables. A master table left out here makes hasMasterData() return false however many rows it
    // holds.
    registerAndPrepare<ToyDAO>(tableAccessors, "toy");
    registerAndPrepare<FoodDAO>(tableAccessors, "food");
    registerAndPrepare<BlubbyDAO>(tableAccessors, "blubby");
    registerAndPrepare<ExpandionDAO>(tableAccessors, "expandion");
    registerAndPrepare<TreasureDAO>(tableAccessors, "treasure");
    registerAndPrepare<ParameterDAO>(tableAccessors, "parameter");
    registerAndPrepare<UserSettingDAO>(tableAccessors, "userSetting");
    registerAndPrepare<UserToyDAO>(tableAccessors, "userToy");
    registerAndPrepare<UserFoodDAO>(tableAccessors, "userFood");
    registerAndPrepare<UserBlubbyDAO>(tableAccessors, "userBlubby");
    registerAndPrepare<UserPhotoDAO>(tableAccessors, "userPhoto");
    registerAndPrepare<UserStatusDAO>(tableAccessors, "userStatus");
    registerAndPrepare<UserShellDAO>(tableAccessors, "userShell");
    registerAndPrepare<UserFieldDAO>(tableAccessors, "userField");
    registerAndPrepare<UserScheduleDAO>(tableAccessors, "userSchedule");
    registerAndPrepare<UserTreasureDAO>(tableAccessors, "userTreasure");

    // A write that failed (a full disk) would leave tables without their first rows: the commit
    // refuses, and nothing is kept.
    if (const int rc = firstStart.commit(); rc != 0) {
        return StoreStatus::cannotOpen(rc, "The game data " + database.file() +
                                               " could not be written (is the disk full?). Nothing was changed.");
    }
    return StoreStatus{};
}

void DataManager::forgetFolder() {
    // Only the map's pointers go, not the accessors themselves. Until initialize() registers them
    // again, hasMasterData() finds no table and returns false.
    tableAccessors.clear();
    playingBlubbyKey.clear();
    selectedBlubbyId = 0;
    selectedFoodId = 0;
    selectedToyId = 0;
    terraceOffset = Point();
    albumReturnScene.clear();
    tutorialStep = 0;
    albumTutorialStep = 0;
    isPlayingWithBlubby = false;
    // The vector keeps its 14 entries, each an empty place, because copyField2DB() indexes it
    // without checking the size.
    fieldData.assign(kPlaceCount, _fieldStruct());
    isMoviePlaying = false;
    masterDataReady = nullptr;
    masterDataMissing = nullptr;
    lastSaid_.clear();
}

void DataManager::copyDB2Data() {
    for (auto& [name, accessor] : tableAccessors) accessor->getAllDBData();
    // Loaded by hand, since initialize() prepares these two without registering them.
    MasterDAO::getInstance()->getAllDBData();
    MasterValidatorDAO::getInstance()->getAllDBData();
}

void DataManager::copyDB2Field() {
    const auto& rows = UserFieldDAO::getInstance()->cachedRows();
    // Rows are matched to places by their order in the copy, not by `position_index`. Surplus rows
    // are ignored, and a place without a row keeps what it held.
    for (size_t place = 0; place < rows.size() && place < fieldData.size(); ++place) fillPlace(fieldData[place], rows[place]);
}

// ---------------------------------------------------------------------------------------
// field data

// A place's toy and its five creatures and flags from a `userField` row. The lists always keep
// five entries, so a short or long text in the table cannot break the places' shape.
void DataManager::fillPlace(_fieldStruct& place, const std::vector<std::string>& row) {
    UserFieldDAO* field = UserFieldDAO::getInstance();
    place.toy_tag = field->intOf(row, "toy_tag");
    const auto ids = MyUtility::parseString2VecInt(field->valueOf(row, "blubby_ids"), ',');
    const auto played = MyUtility::parseString2VecInt(field->valueOf(row, "is_played"), ',');
    // Ids parsed as 3, 0, 7 with flags parsed as 1 give creatures 3, 0, 7 and flags 1, 0, 0; slots
    // 3 and 4 keep their earlier contents.
    for (size_t j = 0; j < ids.size() && j < static_cast<size_t>(kSlotCount); ++j) {
        place.blubby_ids[j] = ids[j];
        place.is_played[j] = j < played.size() ? played[j] : 0;
    }
}

void DataManager::copyOneDataDB2Field(const int& place) {
    if (place < 0 || place >= kPlaceCount) return;
    const Row row = UserFieldDAO::getInstance()->getDataByCondition({"position_index"}, {std::to_string(place)});
    if (row.size() <= 1) return;   // no row for the place
    // Filling a fresh place, not the old one, empties the slots a short row doesn't mention.
    _fieldStruct refilled;
    fillPlace(refilled, row);
    fieldData[static_cast<size_t>(place)] = refilled;
}

int DataManager::copyField2DB() {
    Transaction places;
    UserFieldDAO* field = UserFieldDAO::getInstance();
    for (int p = 0; p < kPlaceCount; ++p) field->writePlace(p, fieldData[static_cast<size_t>(p)]);
    // The single writes are not checked one by one; the commit's result tells the caller whether
    // they were kept.
    return places.commit();
}

void DataManager::initializeBlubbyFieldData(const int& place) {
    if (place < 0 || place >= kPlaceCount) return;
    _fieldStruct& p = fieldData[static_cast<size_t>(place)];
    // assign() also restores the length of five, whatever the lists held before.
    p.blubby_ids.assign(kSlotCount, 0);
    p.is_played.assign(kSlotCount, 0);
}

void DataManager::updateVisitTime() {
    // No result is passed on. Both start-up tails call this inside their own transaction, so the
    // time is kept or dropped together with the catch-up.
    UserStatusDAO::getInstance()->updateData("last_visit_time = " + std::to_string(engine::Clock::now()), "id=1");
}
