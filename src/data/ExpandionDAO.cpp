#include "data/ExpandionDAO.h"

#include "data/GameTables.h"
#include "data/Transaction.h"

void ExpandionDAO::initParam() {
    declare(GameTables::expandion);
    createTable();
}

// The game's own prices replace whatever the master data document gave.
int ExpandionDAO::setExpansionPrice() {
    Transaction prices;
    updateData("price = " + std::to_string(100), "id=1");
    updateData("price = " + std::to_string(100), "id=2");
    updateData("price = " + std::to_string(300), "id=3");
    updateData("price = " + std::to_string(500), "id=4");
    return prices.commit();
}
