#include "data/TreasureDAO.h"

#include "data/GameTables.h"

TreasureDAO* TreasureDAO::instance = nullptr;

TreasureDAO* TreasureDAO::getInstance() {
    if (!instance) instance = new TreasureDAO();
    return instance;
}

TreasureDAO::~TreasureDAO() { instance = nullptr; }

void TreasureDAO::initParam() {
    declare(GameTables::treasure);
    createTable();
}
