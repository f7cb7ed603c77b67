#include "data/UserToyDAO.h"

UserToyDAO* UserToyDAO::instance = nullptr;

UserToyDAO* UserToyDAO::getInstance() {
    if (!instance) instance = new UserToyDAO();
    return instance;
}

UserToyDAO::~UserToyDAO() { instance = nullptr; }

void UserToyDAO::initParam() {
    tableName = "userToy";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("toy_id"); columnTypes.push_back(kIntegerType);
    createTable();
}

int UserToyDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// A new player owns no toy.
void UserToyDAO::insertInitData() {}
