#pragma once
// Accessor of `userField`: the 14 terrace places (row id = place + 1). The table's columns are
// declared by UserFieldTable, in the store below.

#include "data/UserFieldTable.h"
#include "data/Singleton.h"
#include "simulation/DataManager.h"

#include <vector>

class UserFieldDAO : public UserFieldTable, public Singleton<UserFieldDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- places ---
    int writePlace(int place, const DataManager::_fieldStruct& spot);   // the place's toy, creatures and flags to its row: the code

    // --- played flags (key: creature tag, place and slot joined by ",") ---
    void resetIsPlayed(const int& place);                 // the place's `is_played` = "0,0,0,0,0", in the table only
    bool isPlayedWithOneBlubby(const std::string& key);   // the in-memory flag of that place and slot is set
    // Marks the slot played and counts the creature's play of the day, inside a unit the caller
    // commits: the table, and `field` (the unit's copy of the field data, published by the caller
    // after its commit). 0, or the code of the write that failed.
    int setPlayedWithOneBlubby(const std::string& key, std::vector<DataManager::_fieldStruct>& field);

private:
    friend class Singleton<UserFieldDAO>;
    UserFieldDAO() = default;
};
