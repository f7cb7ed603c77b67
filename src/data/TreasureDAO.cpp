#include "data/TreasureDAO.h"

TreasureDAO* TreasureDAO::instance = nullptr;

TreasureDAO* TreasureDAO::getInstance() {
    if (!instance) instance = new TreasureDAO();
    return instance;
}

TreasureDAO::~TreasureDAO() { instance = nullptr; }

void TreasureDAO::initParam() {
    tableName = "treasure";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("name"); columnTypes.push_back(kTextType);
    columnNames.push_back("description"); columnTypes.push_back(kTextType);
    columnNames.push_back("file_path"); columnTypes.push_back(kTextType);
    columnNames.push_back("blubby_tag"); columnTypes.push_back(kIntegerType);
    createTable();
}
