#include "data/BlubbyDAO.h"

BlubbyDAO* BlubbyDAO::instance = nullptr;

BlubbyDAO* BlubbyDAO::getInstance() {
    if (!instance) instance = new BlubbyDAO();
    return instance;
}

BlubbyDAO::~BlubbyDAO() { instance = nullptr; }

void BlubbyDAO::initParam() {
    tableName = "blubby";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("name"); columnTypes.push_back(kTextType);
    columnNames.push_back("description"); columnTypes.push_back(kTextType);
    columnNames.push_back("file_path"); columnTypes.push_back(kTextType);
    columnNames.push_back("voice_type"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("condition_toy_id"); columnTypes.push_back(kTextType);
    columnNames.push_back("condition_food_id"); columnTypes.push_back(kTextType);
    columnNames.push_back("condition_for_blubby"); columnTypes.push_back(kTextType);
    columnNames.push_back("condition_start_time"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("condition_end_time"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("condition_expansion_level"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("favorite_toy_id"); columnTypes.push_back(kTextType);
    columnNames.push_back("favorite_food_id"); columnTypes.push_back(kTextType);
    columnNames.push_back("treasure_id"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("rare_level"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("hint"); columnTypes.push_back(kTextType);
    createTable();
}
