#pragma once
// Accessor of `userSchedule`: the planned visits of the last planning run.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

#include <vector>

class UserScheduleDAO : public SQLiteDAO, public Singleton<UserScheduleDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- the plan ---
    void insertSchedule(const int& stayMinutes, const std::vector<int>& tags, const int& foodTag, const int& toyTag,
                        const int& place, const long& endTime);   // appends one visit window of one place

    // --- the catch-up on return ---
    int getAndInsertFieldData();          // plays the plan forward to now (food level, gifts, meetings, visitors): 0, or why nothing changed (the field data as before)

private:
    friend class Singleton<UserScheduleDAO>;
    UserScheduleDAO() = default;
};
