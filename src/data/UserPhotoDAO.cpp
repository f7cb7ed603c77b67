#include "data/UserPhotoDAO.h"

UserPhotoDAO* UserPhotoDAO::instance = nullptr;

UserPhotoDAO* UserPhotoDAO::getInstance() {
    if (!instance) instance = new UserPhotoDAO();
    return instance;
}

UserPhotoDAO::~UserPhotoDAO() { instance = nullptr; }

void UserPhotoDAO::initParam() {
    tableName = "userPhoto";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("blubby_id"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("file_path"); columnTypes.push_back(kTextType);
    columnNames.push_back("is_best"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("sequence"); columnTypes.push_back(kIntegerType);
    createTable();
}

int UserPhotoDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// A new player has no photo.
void UserPhotoDAO::insertInitData() {}
