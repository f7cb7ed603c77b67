#pragma once
// Accessor of `userShell`: the shells waiting to be collected.

#include "data/SQLiteDAO.h"

class UserShellDAO : public SQLiteDAO {
public:
    static UserShellDAO* getInstance();   // created on first use, kept for the process
    virtual ~UserShellDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it

private:
    UserShellDAO() = default;
    static UserShellDAO* instance;
};
