#include "data/UserBlubbyDAO.h"

#include "data/BlubbyDAO.h"

UserBlubbyDAO* UserBlubbyDAO::instance = nullptr;

UserBlubbyDAO* UserBlubbyDAO::getInstance() {
    if (!instance) instance = new UserBlubbyDAO();
    return instance;
}

UserBlubbyDAO::~UserBlubbyDAO() { instance = nullptr; }

void UserBlubbyDAO::initParam() {
    tableName = "userBlubby";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("blubby_id"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("meet_num"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("day_play_num"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("friend_point"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("is_user_show"); columnTypes.push_back(kIntegerType);
    createTable();
}

int UserBlubbyDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    return SQLiteDAO::createTable();
}

// One row per creature of the master; an id already present keeps its row (and its counters).
void UserBlubbyDAO::insertInitData() {
    const int n = BlubbyDAO::getInstance()->countAllDBData();
    for (int i = 0; i < n; ++i) {
        insertData("id, blubby_id, meet_num, day_play_num, friend_point, is_user_show",
                   std::to_string(i + 1) + "," + std::to_string(1001 + i) + ",0,0,0,0");
    }
}
