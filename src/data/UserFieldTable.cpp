#include "data/UserFieldTable.h"

void UserFieldTable::declareColumns() {
    tableName = "userField";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("position_index"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("blubby_ids"); columnTypes.push_back(kTextType);
    columnNames.push_back("is_played"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("toy_tag"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("scheduler_time"); columnTypes.push_back(kTextType);
    columnNames.push_back("stay_minute"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("food_tag"); columnTypes.push_back(kIntegerType);
}

std::string UserFieldTable::foodTagAt(int place) {
    // The row comes flattened in the table's column order, which declareColumns() gives.
    const std::vector<std::string> row = getDataBySentence("id = " + std::to_string(place + 1));
    const int column = Name2Num("food_tag");
    if (column < 0 || row.size() != columnNames.size()) return std::string();
    return row[static_cast<size_t>(column)];
}

std::string UserFieldTable::readFoodTagAt(int place) {
    UserFieldTable table;
    table.declareColumns();
    return table.foodTagAt(place);
}
