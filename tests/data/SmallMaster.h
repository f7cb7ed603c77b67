#pragma once
// A small master data set for the player-record tests: three foods, four toys, four expansion
// levels, three creatures with their treasures, and a parameter row (friend points: 5 per visit,
// at most 100).

#include "data/BlubbyDAO.h"
#include "data/ExpandionDAO.h"
#include "data/FoodDAO.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserTreasureDAO.h"

#include <gtest/gtest.h>

namespace smallmaster {

constexpr int kFriendPointMet = 5;
constexpr int kFriendPointFavorite = 100;

inline void load(SQLiteDAO* dao, std::vector<Row> rows) {
    dao->setRows(std::move(rows));
    ASSERT_EQ(dao->insertParseData(), 0) << dao->tableName;
}

inline void importAll() {
    //                          id   name   descr  file  price kind inc  tag    min max minst maxst empty
    load(FoodDAO::getInstance(), {{"1", "鱼干", "d", "f1", "0", "0", "1", "3001", "1", "2", "10", "60", "480"},
                                  {"2", "青花鱼罐", "d", "f2", "100", "0", "2", "3002", "1", "3", "10", "60", "720"},
                                  {"3", "大餐", "d", "f3", "10", "1", "5", "3003", "2", "5", "10", "60", "1440"}});
    //                         id   name descr file price kind tag   size thumb plist table exist
    load(ToyDAO::getInstance(), {{"1", "球", "d", "t1", "50", "1", "2001", "1", "th", "p", "1", "2"},
                                 {"2", "桶", "d", "t2", "200", "0", "2002", "2", "th", "p", "0", "3"},
                                 {"3", "伞", "d", "t3", "80", "0", "2003", "1", "th", "p", "0", "1"},
                                 {"4", "船", "d", "t4", "120", "0", "2004", "1", "th", "p", "1", "2"}});
    load(ExpandionDAO::getInstance(), {{"1", "e1", "d", "x", "100", "1"}, {"2", "e2", "d", "x", "100", "1"},
                                       {"3", "e3", "d", "x", "300", "1"}, {"4", "e4", "d", "x", "500", "1"}});
    std::vector<Row> creatures, treasures;
    for (int i = 1; i <= 3; ++i) {
        Row creature(16, "0");
        creature[0] = std::to_string(i);
        creatures.push_back(creature);
        treasures.push_back(Row{std::to_string(i), "t", "d", "f", std::to_string(1000 + i)});
    }
    load(BlubbyDAO::getInstance(), creatures);
    load(TreasureDAO::getInstance(), treasures);
    Row parameters(53, "0");
    parameters[0] = "1";
    parameters[2] = std::to_string(kFriendPointMet);        // param_friend_point_met
    parameters[4] = std::to_string(kFriendPointFavorite);   // param_friend_point_favorite
    load(ParameterDAO::getInstance(), {parameters});
    ParameterDAO::getInstance()->params.friendPointMet = kFriendPointMet;   // what reading the row gives
    ParameterDAO::getInstance()->params.friendPointFavorite = kFriendPointFavorite;
    UserBlubbyDAO::getInstance()->insertInitData();
    UserTreasureDAO::getInstance()->insertInitData();
}

} // namespace smallmaster
