#include "data/FoodDAO.h"

FoodDAO* FoodDAO::instance = nullptr;

FoodDAO* FoodDAO::getInstance() {
    if (!instance) instance = new FoodDAO();
    return instance;
}

FoodDAO::~FoodDAO() { instance = nullptr; }

void FoodDAO::initParam() {
    tableName = "food";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("name"); columnTypes.push_back(kTextType);
    columnNames.push_back("description"); columnTypes.push_back(kTextType);
    columnNames.push_back("file_path"); columnTypes.push_back(kTextType);
    columnNames.push_back("price"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("price_kind"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("inc_friend_point"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("food_tag"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("min_blubby_num"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("max_blubby_num"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("min_stay_time"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("max_stay_time"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("food_empty_time"); columnTypes.push_back(kIntegerType);
    createTable();
}
