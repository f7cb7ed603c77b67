/*
 * Ties the accessor to the toy table and reads a toy's put_on_table as a yes or no.
 */
#include "data/ToyDAO.h"

#include "data/GameTables.h"

void ToyDAO::initParam() {
    declare(GameTables::toy);
    createTable();
}

bool ToyDAO::isEnableToPutOnTable(const int& toyId) { return intOf(getDataById(toyId), "put_on_table") != 0; }
