#include "data/BlubbyDAO.h"

#include "data/GameTables.h"

BlubbyDAO* BlubbyDAO::instance = nullptr;

BlubbyDAO* BlubbyDAO::getInstance() {
    if (!instance) instance = new BlubbyDAO();
    return instance;
}

BlubbyDAO::~BlubbyDAO() { instance = nullptr; }

void BlubbyDAO::initParam() {
    declare(GameTables::blubby);
    createTable();
}
