#include "data/UserStatusDAO.h"

#include "data/ExpandionDAO.h"
#include "data/FoodDAO.h"
#include "data/GameTables.h"
#include "data/Transaction.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "engine/device/Clock.h"

void UserStatusDAO::initParam() {
    declare(GameTables::userStatus);
    createTable();
}

int UserStatusDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// A new player: 600 normal and 60 gold shells, an empty bowl, food 3001 as the last served.
void UserStatusDAO::insertInitData() {
    const std::string now = std::to_string(engine::Clock::now());
    insertData("normal_shell,gold_shell,food_rest,last_visit_time,last_visit_date,putting_food_time,last_food_tag,"
               "expansion_level,tutorial_flag,is_shared_today,is_reviewed,is_reviewed_after_play,is_showed_movie,"
               "last_show_movie_time,local_push_interval_food",
               std::to_string(kNewPlayerNormalShell) + "," + std::to_string(kNewPlayerGoldShell) + ",0," + now + "," + todayDateText() + "," + now +
                   ",3001,0,0,0,0,0,0,0,99999999");
}

// December 5 is "125": month and day without leading zeros, simply joined.
std::string UserStatusDAO::todayDateText() {
    return std::to_string(engine::Clock::localMonth()) + std::to_string(engine::Clock::localDayOfMonth());
}

// ---------------------------------------------------------------------------------------
// tutorial

bool UserStatusDAO::isFinishTutorial(const EnumList::tFinishTutorial& step) {
    return intOf(getDataById(1), "tutorial_flag") >= step;
}

int UserStatusDAO::setTutorialFlag(const EnumList::tFinishTutorial& step) {
    return updateData("tutorial_flag = " + std::to_string(step), "id = 1");
}

// ---------------------------------------------------------------------------------------
// expansion: level L+1 costs the `price` of `expandion` row L+1, in gold shells

namespace {
constexpr int kHighestExpansionLevel = 4;
}

bool UserStatusDAO::isExpansionPurchable() {
    const Row status = getDataById(1);
    const int level = intOf(status, "expansion_level");
    if (level >= kHighestExpansionLevel) return false;
    ExpandionDAO* expansion = ExpandionDAO::getInstance();
    const Row next = expansion->getDataById(level + 1);
    if (isMissing(next)) return false;   // no price known for the next level
    return intOf(status, "gold_shell") >= expansion->intOf(next, "price");
}

void UserStatusDAO::PurchaseExpansion() {
    const Row status = getDataById(1);
    const int level = intOf(status, "expansion_level");
    ExpandionDAO* expansion = ExpandionDAO::getInstance();
    const Row next = expansion->getDataById(level + 1);
    if (isMissing(next)) return;
    const int price = expansion->intOf(next, "price");
    updateData("expansion_level = " + std::to_string(level + 1) + ", gold_shell = " +
                   std::to_string(intOf(status, "gold_shell") - price),
               "id = 1");
}

// ---------------------------------------------------------------------------------------
// food and the day

int UserStatusDAO::getFoodEmptyMin() {
    UserFoodDAO* userFood = UserFoodDAO::getInstance();
    const std::string servedTag = userFood->valueOf(userFood->getDataByCondition({"is_put"}, {"1"}), "food_id");
    FoodDAO* food = FoodDAO::getInstance();
    const int fullServing = food->intOf(food->getDataByCondition({"food_tag"}, {servedTag}), "food_empty_time");
    return fullServing * intOf(getDataById(1), "food_rest") / 100;
}

// A share present earned but not yet collected (1) stays over midnight; only a collected one (2)
// makes room for today's share.
int UserStatusDAO::updateMeetNumPerDay() {
    const std::string today = todayDateText();
    const Row status = getDataById(1);
    if (today == valueOf(status, "last_visit_date")) return 0;
    Transaction newDay;
    if (intOf(status, "is_shared_today") == kPresentCollected) {
        updateData("last_visit_date = " + today + ", is_shared_today = 0", "id = 1");
    } else {
        updateData("last_visit_date = " + today, "id = 1");
    }
    if (const int rc = UserBlubbyDAO::getInstance()->resetPlayNumPerDay(); rc != 0) return rc;
    return newDay.commit();
}

int UserStatusDAO::intValue(const std::string& column) {
    // Straight from the copy, without copying the row: the planning run reads it per window.
    const std::vector<Row>& all = cachedRows();
    const int at = Name2Num(column);
    if (all.empty() || at < 0 || static_cast<size_t>(at) >= all.front().size()) return 0;
    return toInt(all.front()[static_cast<size_t>(at)]);
}
