#include "simulation/UserShellDAO.h"

UserShellDAO* UserShellDAO::instance = nullptr;

UserShellDAO* UserShellDAO::getInstance() {
    if (!instance) instance = new UserShellDAO();
    return instance;
}

UserShellDAO::~UserShellDAO() { instance = nullptr; }

void UserShellDAO::initParam() {
    tableName = "userShell";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("blubby_id"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("shell_num"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("shell_type"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("toy_id"); columnTypes.push_back(kIntegerType);
    createTable();
}

int UserShellDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    return SQLiteDAO::createTable();
}
