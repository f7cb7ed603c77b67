/*
 * Keeps the stored rows of the terrace places: it writes the first rows, saves a place's toy,
 * visitors and played flags, and records that a creature was played with. The flags live both in
 * the table and in DataManager's field data, and the methods differ in which they touch: the query
 * reads memory, the reset writes the table, and marking changes the field copy passed in and then
 * the table.
 */
#include "simulation/UserFieldDAO.h"

#include "base/MyUtility.h"
#include "data/Transaction.h"
#include "data/UserBlubbyDAO.h"
#include "simulation/DataManager.h"

namespace {

struct PlayKey {
    int tag = 0;
    int place = -1;
    int slot = -1;
    bool valid() const {
        // Guards the indexing by place and slot; the defaults of -1 make an unparsed key fail. The
        // tag is not checked.
        return place >= 0 && place < DataManager::kPlaceCount && slot >= 0 && slot < DataManager::kSlotCount;
    }
};

PlayKey parseKey(const std::string& key) {
    const auto numbers = MyUtility::parseString2VecInt(key, ',');
    PlayKey k;
    // The key 1005,3,2 gives tag 1005, place 3 and slot 2; any other count of numbers leaves the
    // invalid defaults.
    if (numbers.size() == 3) k = PlayKey{numbers[0], numbers[1], numbers[2]};
    return k;
}

} // namespace

void UserFieldDAO::initParam() {
    declareColumns();
    createTable();
}

int UserFieldDAO::createTable() {
    // Rows already present are kept, so calling this again does not reset the player's places.
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

void UserFieldDAO::insertInitData() {
    for (int place = 0; place < DataManager::kPlaceCount; ++place) {
        insertData("id,position_index,blubby_ids,is_played,toy_tag, scheduler_time, stay_minute, food_tag",
                   std::to_string(place + 1) + "," + std::to_string(place) + ",'0,0,0,0,0','0,0,0,0,0',0,0,0,3001");
    }
}

int UserFieldDAO::writePlace(int place, const DataManager::_fieldStruct& spot) {
    // Only these three columns change; scheduler_time, stay_minute and food_tag of the row keep
    // their values.
    return updateBound({{"toy_tag", spot.toy_tag},
                        {"blubby_ids", MyUtility::parseVecInt2Str(std::vector<int>(spot.blubby_ids.begin(), spot.blubby_ids.end()))},
                        {"is_played", MyUtility::parseVecInt2Str(std::vector<int>(spot.is_played.begin(), spot.is_played.end()))}},
                       "position_index", place);
}

void UserFieldDAO::resetIsPlayed(const int& place) {
    updateBound({{"is_played", std::string("0,0,0,0,0")}}, "position_index", place);
}

bool UserFieldDAO::isPlayedWithOneBlubby(const std::string& key) {
    const PlayKey k = parseKey(key);
    if (!k.valid()) return false;
    return DataManager::getInstance()->fieldData[static_cast<size_t>(k.place)].is_played[static_cast<size_t>(k.slot)] != 0;
}

// The played flag and the creature's play count of the day change together.
int UserFieldDAO::setPlayedWithOneBlubby(const std::string& key, std::vector<DataManager::_fieldStruct>& field) {
    const PlayKey k = parseKey(key);
    // An unusable key writes nothing and returns 0, the same code as success.
    if (!k.valid() || static_cast<size_t>(k.place) >= field.size()) return 0;
    UserBlubbyDAO* blubby = UserBlubbyDAO::getInstance();
    const std::string tag = std::to_string(k.tag);
    const int dayPlayNum = blubby->intOf(blubby->getDataByCondition({"blubby_id"}, {tag}), "day_play_num");

    std::vector<int32_t>& flags = field[static_cast<size_t>(k.place)].is_played;
    // Set before the write, so after a failure the caller's copy already carries the flag and must
    // not be published.
    flags[static_cast<size_t>(k.slot)] = 1;
    const std::string flagText = MyUtility::parseVecInt2Str(std::vector<int>(flags.begin(), flags.end()));
    // A failed flag write returns here, before the play count is touched.
    if (const int rc = updateData("is_played = '" + flagText + "'", "position_index = " + std::to_string(k.place)); rc != 0)
        return rc;
    return blubby->updateData("day_play_num = " + std::to_string(dayPlayNum + 1), "blubby_id = " + tag);
}
