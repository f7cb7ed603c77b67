#include "data/ExpandionDAO.h"

ExpandionDAO* ExpandionDAO::instance = nullptr;

ExpandionDAO* ExpandionDAO::getInstance() {
    if (!instance) instance = new ExpandionDAO();
    return instance;
}

ExpandionDAO::~ExpandionDAO() { instance = nullptr; }

void ExpandionDAO::initParam() {
    tableName = "expandion";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("name"); columnTypes.push_back(kTextType);
    columnNames.push_back("description"); columnTypes.push_back(kTextType);
    columnNames.push_back("file_path"); columnTypes.push_back(kTextType);
    columnNames.push_back("price"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("price_type"); columnTypes.push_back(kIntegerType);
    createTable();
}
