#include "data/FoodDAO.h"

#include "data/GameTables.h"

FoodDAO* FoodDAO::instance = nullptr;

FoodDAO* FoodDAO::getInstance() {
    if (!instance) instance = new FoodDAO();
    return instance;
}

FoodDAO::~FoodDAO() { instance = nullptr; }

void FoodDAO::initParam() {
    declare(GameTables::food);
    createTable();
}
