/*
 * Ties the accessor to the treasure table, declaring its columns before creating it.
 */
#include "data/TreasureDAO.h"

#include "data/GameTables.h"

void TreasureDAO::initParam() {
    declare(GameTables::treasure);
    createTable();
}
