#pragma once
// Accessor of `userField`: the 14 terrace places (row id = place + 1). The table's columns are
// declared by UserFieldTable, in the store below.

#include "data/UserFieldTable.h"

class UserFieldDAO : public UserFieldTable {
public:
    static UserFieldDAO* getInstance();   // created on first use, kept for the process
    ~UserFieldDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- played flags (key: creature tag, place and slot joined by ",") ---
    void resetIsPlayed(const int& place);                 // the place's `is_played` = "0,0,0,0,0", in the table only
    bool isPlayedWithOneBlubby(const std::string& key);   // the in-memory flag of that place and slot is set
    void setPlayedWithOneBlubby(const std::string& key);  // marks the slot played (table and memory), counts the play

private:
    UserFieldDAO() = default;
    static UserFieldDAO* instance;
};
