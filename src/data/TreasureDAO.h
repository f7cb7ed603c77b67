#pragma once
// Accessor of `treasure`: the treasures of the master data.

#include "data/SQLiteDAO.h"

class TreasureDAO : public SQLiteDAO {
public:
    static TreasureDAO* getInstance();   // created on first use, kept for the process
    virtual ~TreasureDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

private:
    TreasureDAO() = default;
    static TreasureDAO* instance;
};
