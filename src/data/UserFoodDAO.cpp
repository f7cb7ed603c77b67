#include "data/UserFoodDAO.h"

UserFoodDAO* UserFoodDAO::instance = nullptr;

UserFoodDAO* UserFoodDAO::getInstance() {
    if (!instance) instance = new UserFoodDAO();
    return instance;
}

UserFoodDAO::~UserFoodDAO() { instance = nullptr; }

void UserFoodDAO::initParam() {
    tableName = "userFood";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("food_id"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("have_num"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("is_put"); columnTypes.push_back(kIntegerType);
    createTable();
}

int UserFoodDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// Food 3001 never runs out (a negative count) and is served from the start.
void UserFoodDAO::insertInitData() {
    insertData("id, food_id,have_num,is_put", "1,3001,-1,1");
    insertData("id, food_id,have_num,is_put", "2,3002,0,0");
    insertData("id, food_id,have_num,is_put", "3,3003,0,0");
}
