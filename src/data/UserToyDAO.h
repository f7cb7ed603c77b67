#pragma once
// Accessor of `userToy`: the toys the player owns (one row each).

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserToyDAO : public SQLiteDAO, public Singleton<UserToyDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~UserToyDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- owned toys (toyId = master id; rows hold the tag, 2000 + id) ---
    bool isPurchasableToy(int toyId);     // affordable in its price kind and not owned yet
    // Pays and records the toy, together (the balance is not checked): 0 when both landed, else
    // the code of why neither did (1: no such toy).
    [[nodiscard]] int purchaseToy(int toyId);

private:
    friend class Singleton<UserToyDAO>;
    UserToyDAO() = default;
};
