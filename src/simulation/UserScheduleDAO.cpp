#include "simulation/UserScheduleDAO.h"

#include "base/MyUtility.h"
#include "data/GameTables.h"

#include <string>

void UserScheduleDAO::initParam() {
    declare(GameTables::userSchedule);
    createTable();
}

int UserScheduleDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// Nothing is planned before the first trip to the background.
void UserScheduleDAO::insertInitData() {}

void UserScheduleDAO::insertSchedule(const int& stayMinutes, const std::vector<int>& tags, const int& foodTag,
                                     const int& toyTag, const int& place, const long& endTime) {
    // One row per window, many per run: the planning run's Transaction keeps the statement.
    static const std::vector<std::string> columns = {"position_index", "blubby_ids", "toy_tag",
                                                     "food_tag",       "stay_minute_time", "end_time"};
    insertBound(columns, {place, MyUtility::parseVecInt2Str(tags), toyTag, foodTag, stayMinutes,
                          static_cast<long long>(endTime)});
}
