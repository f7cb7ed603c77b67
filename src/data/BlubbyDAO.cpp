/*
 * Ties the accessor to GameTables::blubby; createTable() relies on the preceding declare().
 */
#include "data/BlubbyDAO.h"

#include "data/GameTables.h"

void BlubbyDAO::initParam() {
    declare(GameTables::blubby);
    createTable();
}
