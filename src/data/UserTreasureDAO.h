#pragma once
// Accessor of `userTreasure`: the treasures the player has received (one row per treasure of the master).

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserTreasureDAO : public SQLiteDAO, public Singleton<UserTreasureDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it
    int insertInitData();                 // a row for every treasure of the master (one already there is kept): 0, or why none landed

    // --- treasures (number = 4000 + master id) ---
    bool hasTreasure(const int& number);  // the player has received it

private:
    friend class Singleton<UserTreasureDAO>;
    UserTreasureDAO() = default;
};
