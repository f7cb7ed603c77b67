#pragma once
// Accessor of `master`: the version state of the master data (one row, id 1).

#include "data/SQLiteDAO.h"

class MasterDAO : public SQLiteDAO {
public:
    static MasterDAO* getInstance();   // created on first use, kept for the process
    virtual ~MasterDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

private:
    MasterDAO() = default;
    static MasterDAO* instance;
};
