#include "data/ToyDAO.h"

ToyDAO* ToyDAO::instance = nullptr;

ToyDAO* ToyDAO::getInstance() {
    if (!instance) instance = new ToyDAO();
    return instance;
}

ToyDAO::~ToyDAO() { instance = nullptr; }

void ToyDAO::initParam() {
    tableName = "toy";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("name"); columnTypes.push_back(kTextType);
    columnNames.push_back("description"); columnTypes.push_back(kTextType);
    columnNames.push_back("file_path"); columnTypes.push_back(kTextType);
    columnNames.push_back("price"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("price_kind"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("toy_tag"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("size"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("thumbnail"); columnTypes.push_back(kTextType);
    columnNames.push_back("plist_path"); columnTypes.push_back(kTextType);
    columnNames.push_back("put_on_table"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("exist_blubby_num"); columnTypes.push_back(kIntegerType);
    createTable();
}

bool ToyDAO::isEnableToPutOnTable(const int& toyId) { return intOf(getDataById(toyId), "put_on_table") != 0; }
