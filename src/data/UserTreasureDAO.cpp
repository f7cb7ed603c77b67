#include "data/UserTreasureDAO.h"

#include "base/EnumList.h"
#include "data/GameTables.h"
#include "data/Transaction.h"
#include "data/TreasureDAO.h"

void UserTreasureDAO::initParam() {
    declare(GameTables::userTreasure);
    createTable();
}

int UserTreasureDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    return SQLiteDAO::createTable();
}

// One row per treasure of the master; an id already present keeps its row: its insert fails on
// the key inside a savepoint of its own, which leaves the enclosing unit (the import) clean.
int UserTreasureDAO::insertInitData() {
    const int n = TreasureDAO::getInstance()->countAllDBData();
    for (int i = 0; i < n; ++i) {
        Transaction row;
        if (insertData("id, treasure_id, is_get", std::to_string(i + 1) + "," + std::to_string(EnumList::treasureTag(i + 1)) + ",0") != 0) {
            continue;   // already there
        }
        if (const int rc = row.commit(); rc != 0) return rc;
    }
    return 0;
}

bool UserTreasureDAO::hasTreasure(const int& number) {
    return countDataByCondition({"treasure_id", "is_get"}, {std::to_string(number), "1"}) > 0;
}
