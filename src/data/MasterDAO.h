#pragma once
// Accessor of `master`: the version state of the master data (one row, id 1), and the decision
// whether this start downloads the master data document. The version entry that asks for a
// download is stored only together with a master data document the import accepted, so a
// refused or missing document leaves the stored version as it was.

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
    // The chosen version entry (column order): decides, then stores it at once when no download
    // follows, or keeps it for writeWaitingVersion().
    void setVersionData(std::vector<std::string> row);
    bool isNeedGetMasterData();           // setVersionData decided to download the master data
    int writeWaitingVersion();            // the import, with an accepted document: stores the kept entry (0 when none waits)
    void forgetWaitingVersion();          // the kept entry is not stored (another document than the one it asked for)
    std::string waitingValue(const std::string& column) const;   // the kept entry's value of that column; "" when none waits
    bool isNeedDiplayAd();                // request_mode of row 1 is 0: the terrace shows ads

    void forgetFolder();                  // the data folder's open: no download decided yet

private:
    friend class Singleton<MasterDAO>;
    MasterDAO() = default;
    int writeVersion(const std::vector<std::string>& row);
    bool needGetMasterData = false;       // only ever set to true
    std::vector<std::string> waitingRow;  // the entry that asked for the download; empty when none waits
};
