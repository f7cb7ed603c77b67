#pragma once
// Accessor of `userPhoto`: the saved photos, filed per creature.

#include "data/SQLiteDAO.h"

class UserPhotoDAO : public SQLiteDAO {
public:
    static UserPhotoDAO* getInstance();   // created on first use, kept for the process
    ~UserPhotoDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

private:
    UserPhotoDAO() = default;
    static UserPhotoDAO* instance;
};
