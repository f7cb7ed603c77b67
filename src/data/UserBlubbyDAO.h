#pragma once
// Accessor of `userBlubby`: the player's counters per creature (one row per creature of the master).

#include "data/SQLiteDAO.h"

class UserBlubbyDAO : public SQLiteDAO {
public:
    static UserBlubbyDAO* getInstance();   // created on first use, kept for the process
    ~UserBlubbyDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it
    void insertInitData();                // writes the first rows (failures are passed over)

private:
    UserBlubbyDAO() = default;
    static UserBlubbyDAO* instance;
};
