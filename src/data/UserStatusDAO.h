#pragma once
// Accessor of `userStatus`: the player's status (one row, id 1): shells, food level, expansion, tutorial, daily flags.

#include "data/SQLiteDAO.h"

class UserStatusDAO : public SQLiteDAO {
public:
    static UserStatusDAO* getInstance();   // created on first use, kept for the process
    virtual ~UserStatusDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- dates ---
    static std::string todayDateText();   // local month then day, no leading zeros: "125" for December 5

private:
    UserStatusDAO() = default;
    static UserStatusDAO* instance;
};
