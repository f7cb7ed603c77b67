#pragma once
// Accessor of `food`: the three foods of the master data.

#include "data/SQLiteDAO.h"

class FoodDAO : public SQLiteDAO {
public:
    static FoodDAO* getInstance();   // created on first use, kept for the process
    virtual ~FoodDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

private:
    FoodDAO() = default;
    static FoodDAO* instance;
};
