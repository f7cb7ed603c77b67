#include "data/UserStatusDAO.h"

#include "engine/device/Clock.h"

UserStatusDAO* UserStatusDAO::instance = nullptr;

UserStatusDAO* UserStatusDAO::getInstance() {
    if (!instance) instance = new UserStatusDAO();
    return instance;
}

UserStatusDAO::~UserStatusDAO() { instance = nullptr; }

void UserStatusDAO::initParam() {
    tableName = "userStatus";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("normal_shell"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("gold_shell"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("food_rest"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("last_visit_time"); columnTypes.push_back(kTextType);
    columnNames.push_back("last_visit_date"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("putting_food_time"); columnTypes.push_back(kTextType);
    columnNames.push_back("last_food_tag"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("expansion_level"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("tutorial_flag"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("is_shared_today"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("is_reviewed"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("is_reviewed_after_play"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("is_showed_movie"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("last_show_movie_time"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("local_push_interval_food"); columnTypes.push_back(kTextType);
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
               std::to_string(600) + "," + std::to_string(60) + ",0," + now + "," + todayDateText() + "," + now +
                   ",3001,0,0,0,0,0,0,0,99999999");
}

// December 5 is "125": month and day without leading zeros, simply joined.
std::string UserStatusDAO::todayDateText() {
    return std::to_string(engine::Clock::localMonth()) + std::to_string(engine::Clock::localDayOfMonth());
}
