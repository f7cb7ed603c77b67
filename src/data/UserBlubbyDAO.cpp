#include "data/UserBlubbyDAO.h"

#include "base/EnumList.h"
#include "base/MyUtility.h"
#include "data/BlubbyDAO.h"
#include "data/FoodDAO.h"
#include "data/GameTables.h"
#include "data/ParameterDAO.h"
#include "data/Transaction.h"
#include "data/UserFieldTable.h"

#include <algorithm>

void UserBlubbyDAO::initParam() {
    declare(GameTables::userBlubby);
    createTable();
}

int UserBlubbyDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    return SQLiteDAO::createTable();
}

// One row per creature of the master; an id already present keeps its row (and its counters):
// its insert fails on the key inside a savepoint of its own, which leaves the enclosing unit
// (the import) clean.
int UserBlubbyDAO::insertInitData() {
    const int n = BlubbyDAO::getInstance()->countAllDBData();
    for (int i = 0; i < n; ++i) {
        Transaction row;
        if (insertData("id, blubby_id, meet_num, day_play_num, friend_point, is_user_show",
                       std::to_string(i + 1) + "," + std::to_string(EnumList::blubbyTag(i + 1)) + ",0,0,0,0") != 0) {
            continue;   // already there
        }
        if (const int rc = row.commit(); rc != 0) return rc;
    }
    return 0;
}

void UserBlubbyDAO::incrementMeetNum(const int& number) {
    const std::string tag = std::to_string(number);
    const Row row = getDataByCondition({"blubby_id"}, {tag});
    const ParameterDAO::ParamsStruct& params = ParameterDAO::getInstance()->params;
    const int friendPoint = std::min(intOf(row, "friend_point") + params.friendPointMet, params.friendPointFavorite);
    // Many meetings in one catch-up: bound, so the copy takes the numbers without a reload.
    updateBound({{"meet_num", intOf(row, "meet_num") + 1}, {"friend_point", friendPoint}}, "blubby_id", number);
}

void UserBlubbyDAO::incrementFriendPoint(const std::string& key) {
    const auto parts = MyUtility::parseString2VecInt(key, ',');
    if (parts.size() < 2) return;
    const std::string tag = std::to_string(parts[0]);
    const int place = parts[1];
    const std::string foodTag = UserFieldTable::readFoodTagAt(place);
    FoodDAO* food = FoodDAO::getInstance();
    const int gain = food->intOf(food->getDataByCondition({"food_tag"}, {foodTag}), "inc_friend_point");
    const int friendPoint = intOf(getDataByCondition({"blubby_id"}, {tag}), "friend_point");
    const int cap = ParameterDAO::getInstance()->params.friendPointFavorite;
    updateData("friend_point = " + std::to_string(std::min(friendPoint + gain, cap)),
               "blubby_id = " + tag);
}

int UserBlubbyDAO::resetPlayNumPerDay() {
    Transaction reset;
    const int count = countAllData();
    for (int id = 1; id <= count; ++id) updateData("day_play_num = 0", "id = " + std::to_string(id));
    return reset.commit();
}

bool UserBlubbyDAO::isUserShow(const int& number) {
    return intOf(getDataByCondition({"blubby_id"}, {std::to_string(number)}), "is_user_show") != 0;
}
