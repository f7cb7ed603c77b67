#pragma once
// Accessor of `userSetting`: the player's sound and notification switches (one row, id 1).

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserSettingDAO : public SQLiteDAO, public Singleton<UserSettingDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~UserSettingDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- switches of row 1: 1 on, 0 off ---
    int getSEMode();                      // sound effects
    int getBGMMode();                     // music
    int getNotificationMode();            // local notifications
    void setSEMode(int mode);
    void setBGMMode(int mode);
    void setNotificationMode(int mode);

private:
    friend class Singleton<UserSettingDAO>;
    UserSettingDAO() = default;
};
