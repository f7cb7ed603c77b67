#include "data/MasterDAO.h"

#include "data/GameTables.h"

#include <cstdlib>

void MasterDAO::initParam() {
    declare(GameTables::master);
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

// Whether to download is decided against what is stored, before the entry replaces it. Every
// test is "equal": a start with the same version fetches again, so a changed document on the
// content server reaches every player at the next start.
void MasterDAO::setVersionData(std::vector<std::string> row) {
    row.resize(columnNames.size());   // a short row reads as empty texts
    const std::string storedVersion = getOneDataById(1, "version");
    const std::string storedDataVersion = getOneDataById(1, "master_data_version");
    if (storedVersion == row[Name2Num("version")] ||
        storedDataVersion == row[Name2Num("master_data_version")] ||
        std::strtol(row[Name2Num("force_update_flag")].c_str(), nullptr, 10) != 0 ||
        storedVersion == "0") {
        needGetMasterData = true;
    }

    if (needGetMasterData) {
        waitingRow = std::move(row);
    } else {
        writeVersion(row);
    }
}

int MasterDAO::writeWaitingVersion() {
    if (waitingRow.empty()) return 0;
    const int rc = writeVersion(waitingRow);
    waitingRow.clear();
    return rc;
}

void MasterDAO::forgetWaitingVersion() { waitingRow.clear(); }

std::string MasterDAO::waitingValue(const std::string& column) const {
    for (size_t i = 0; i < columnNames.size() && i < waitingRow.size(); ++i) {
        if (columnNames[i] == column) return waitingRow[i];
    }
    return "";
}

int MasterDAO::writeVersion(const std::vector<std::string>& row) {
    // The values come from the server: each is quoted with its quotes doubled.
    std::string set;
    for (size_t i = 1; i < columnNames.size(); ++i) {
        if (i > 1) set += ",";
        set += columnNames[i] + " = " + quoteText(row[i]);
    }
    return updateData(set, "id = 1");
}

bool MasterDAO::isNeedGetMasterData() { return needGetMasterData; }

void MasterDAO::forgetFolder() { needGetMasterData = false; }

bool MasterDAO::isNeedDiplayAd() {
    return std::strtol(getOneDataById(1, "request_mode").c_str(), nullptr, 10) == 0;
}
