#pragma once
// Accessor of `userFood`: the foods the player holds (one row per food kind, id = food id).

#include "data/SQLiteDAO.h"

class UserFoodDAO : public SQLiteDAO {
public:
    static UserFoodDAO* getInstance();   // created on first use, kept for the process
    ~UserFoodDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

private:
    UserFoodDAO() = default;
    static UserFoodDAO* instance;
};
