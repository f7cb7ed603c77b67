/*
 * Reads the food tag stored for one terrace place, using a short-lived table object that must
 * declare its columns before the lookup.
 */
#include "data/UserFieldTable.h"

#include "data/GameTables.h"

void UserFieldTable::declareColumns() {
    declare(GameTables::userField);
}

std::string UserFieldTable::foodTagAt(int place) {
    // The row comes flattened in the table's column order, which declareColumns() gives.
    const std::vector<std::string> row = getDataBySentence("id = " + std::to_string(place + 1));
    const int column = Name2Num("food_tag");
    // A row shorter than the declared columns, such as an empty one, gives "" instead of an index
    // past its end.
    if (column < 0 || row.size() != columnNames.size()) return std::string();
    return row[static_cast<size_t>(column)];
}

std::string UserFieldTable::readFoodTagAt(int place) {
    UserFieldTable table;
    table.declareColumns();
    return table.foodTagAt(place);
}
