#pragma once
// Accessor of `userStatus`: the player's status (one row, id 1): shells, food level, expansion, tutorial, daily flags.

#include "base/EnumList.h"
#include "data/GameTables.h"
#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserStatusDAO : public SQLiteDAO, public Singleton<UserStatusDAO> {
public:
    // States of the present flags (`is_shared_today`, `is_reviewed`, `is_showed_movie`).
    static constexpr int kPresentNone = 0;        // not earned
    static constexpr int kPresentEarned = 1;      // earned, not yet collected
    static constexpr int kPresentCollected = 2;   // collected
    static constexpr int kNewPlayerNormalShell = GameTables::kNewPlayerNormalShells;   // the first row's shells
    static constexpr int kNewPlayerGoldShell = 60;

    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~UserStatusDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)


    // --- reads ---
    int intValue(const std::string& column);   // the status row's value of column as an integer (0 when absent)

    // --- tutorial ---
    bool isFinishTutorial(const EnumList::tFinishTutorial& step);   // `tutorial_flag` >= step
    int setTutorialFlag(const EnumList::tFinishTutorial& step);     // `tutorial_flag` = step (also a lower one): 0, or the write's failure

    // --- expansion ---
    bool isExpansionPurchable();          // below level 4 and enough gold shells for the next level's price
    void PurchaseExpansion();             // next level, its price paid in gold shells (the balance is not checked)

    // --- food and the day ---
    int getFoodEmptyMin();                // minutes until the served food is gone
    int updateMeetNumPerDay();            // on a new day: stores the date, clears a collected share, resets daily plays: 0, or why nothing changed
    static std::string todayDateText();   // local month then day, no leading zeros: "125" for December 5

private:
    friend class Singleton<UserStatusDAO>;
    UserStatusDAO() = default;
};
