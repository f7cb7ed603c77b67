/*
 * Ties the accessor to GameTables::food; createTable() relies on the preceding declare().
 */
#include "data/FoodDAO.h"

#include "data/GameTables.h"

void FoodDAO::initParam() {
    declare(GameTables::food);
    createTable();
}
