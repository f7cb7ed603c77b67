#pragma once
// Accessor of `userBlubby`: the player's counters per creature (one row per creature of the master).

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserBlubbyDAO : public SQLiteDAO, public Singleton<UserBlubbyDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it
    int insertInitData();                 // a row for every creature of the master (one already there is kept): 0, or why none landed

    // --- counters of a creature (number = its tag, 1000 + master id) ---
    void incrementMeetNum(const int& number);         // one more visit and the met friend points, capped
    void incrementFriendPoint(const std::string& key); // key "tag,place": the friend points of the place's food, capped
    int resetPlayNumPerDay();                         // every creature's plays of the day back to 0: 0, or why none changed
    bool isUserShow(const int& number);               // the catalogue flag is set

private:
    friend class Singleton<UserBlubbyDAO>;
    UserBlubbyDAO() = default;
};
