#pragma once
// Accessor of `userPhoto`: the saved photos, filed per creature.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserPhotoDAO : public SQLiteDAO, public Singleton<UserPhotoDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- photos of a creature (number = the creature it is filed under) ---
    int saveImage(int number, const std::string& path);             // appends a record with the next sequence; 0 when written
    int getBestShotIndex(const int& number);                         // sequence of the best shot, -1 when none
    [[nodiscard]] int setBestShot(const int& number, const int& sequence);   // makes that record the only best shot: 0, or why nothing changed
    int deleteBestShot(const int& number, const int& sequence);      // that record is no longer best; 0 when written

private:
    friend class Singleton<UserPhotoDAO>;
    UserPhotoDAO() = default;
};
