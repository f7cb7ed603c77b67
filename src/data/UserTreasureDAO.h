#pragma once
// Accessor of `userTreasure`: the treasures the player has received (one row per treasure of the master).

#include "data/SQLiteDAO.h"

class UserTreasureDAO : public SQLiteDAO {
public:
    static UserTreasureDAO* getInstance();   // created on first use, kept for the process
    ~UserTreasureDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it
    int insertInitData();                 // a row for every treasure of the master (one already there is kept): 0, or why none landed

    // --- treasures (number = 4000 + master id) ---
    bool hasTreasure(const int& number);  // the player has received it

private:
    UserTreasureDAO() = default;
    static UserTreasureDAO* instance;
};
