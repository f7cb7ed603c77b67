#pragma once
// The `userField` table as the store declares it (one row per terrace place, id = place + 1),
// and the one value of it the store's own records read: the food put out at a place. Its
// accessor with every field operation is UserFieldDAO, in the visit simulation, which derives
// from this class.

#include "data/SQLiteDAO.h"

#include <string>

class UserFieldTable : public SQLiteDAO {
public:
    void declareColumns();                 // table name, columns and types; creates nothing
    std::string foodTagAt(int place);      // `food_tag` of the place, read from the file; "" when there is none

    // The food at a place without an accessor of the table at hand (the creature records).
    static std::string readFoodTagAt(int place);
};
