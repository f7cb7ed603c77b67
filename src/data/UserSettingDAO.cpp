/*
 * Keeps the player's switches in a single row that the getters read and the setters update.
 * createTable() writes that row when the table is empty.
 */
#include "data/UserSettingDAO.h"

#include "data/GameTables.h"

void UserSettingDAO::initParam() {
    declare(GameTables::userSetting);
    createTable();
}

int UserSettingDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

void UserSettingDAO::insertInitData() {
    // All three switches start on. No id is given: in an empty table SQLite numbers the first row
    // 1, the id the getters and setters use.
    insertData("user_name,se_mode,bgm_mode,push_mode", "'default_name',1,1,1");
}

int UserSettingDAO::getSEMode() { return intOf(getDataById(1), "se_mode"); }
int UserSettingDAO::getBGMMode() { return intOf(getDataById(1), "bgm_mode"); }
int UserSettingDAO::getNotificationMode() { return intOf(getDataById(1), "push_mode"); }

void UserSettingDAO::setSEMode(int mode) { updateData("se_mode = '" + std::to_string(mode) + "'", "id = 1"); }
void UserSettingDAO::setBGMMode(int mode) { updateData("bgm_mode = '" + std::to_string(mode) + "'", "id = 1"); }
void UserSettingDAO::setNotificationMode(int mode) { updateData("push_mode = '" + std::to_string(mode) + "'", "id = 1"); }
