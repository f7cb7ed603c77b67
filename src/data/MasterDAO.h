#pragma once
// Accessor of `master`: the version state of the master data (one row, id 1), and the decision
// whether this start downloads the master data document.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

#include <string>
#include <vector>

class MasterDAO : public SQLiteDAO, public Singleton<MasterDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~MasterDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- the version check ---
    void setVersionData(std::vector<std::string> row);  // the chosen version entry (column order): decide, then store it
    bool isNeedGetMasterData();           // setVersionData decided to download the master data
    bool isNeedDiplayAd();                // request_mode of row 1 is 0: the terrace shows ads

private:
    friend class Singleton<MasterDAO>;
    MasterDAO() = default;
    bool needGetMasterData = false;       // only ever set to true
};
