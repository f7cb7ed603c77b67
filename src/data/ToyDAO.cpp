#include "data/ToyDAO.h"

#include "data/GameTables.h"

ToyDAO* ToyDAO::instance = nullptr;

ToyDAO* ToyDAO::getInstance() {
    if (!instance) instance = new ToyDAO();
    return instance;
}

ToyDAO::~ToyDAO() { instance = nullptr; }

void ToyDAO::initParam() {
    declare(GameTables::toy);
    createTable();
}

bool ToyDAO::isEnableToPutOnTable(const int& toyId) { return intOf(getDataById(toyId), "put_on_table") != 0; }
