#include "data/MasterDAO.h"

MasterDAO* MasterDAO::instance = nullptr;

MasterDAO* MasterDAO::getInstance() {
    if (!instance) instance = new MasterDAO();
    return instance;
}

MasterDAO::~MasterDAO() { instance = nullptr; }

void MasterDAO::initParam() {
    tableName = "master";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("version"); columnTypes.push_back(kTextType);
    columnNames.push_back("request_mode"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("force_update_flag"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("master_data_version"); columnTypes.push_back(kTextType);
    createTable();
}

int MasterDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

void MasterDAO::insertInitData() {
    insertData("version, request_mode, force_update_flag, master_data_version", "0,0,0,0");
}
