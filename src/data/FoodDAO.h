#pragma once
// Accessor of `food`: the three foods of the master data.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class FoodDAO : public SQLiteDAO, public Singleton<FoodDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~FoodDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

private:
    friend class Singleton<FoodDAO>;
    FoodDAO() = default;
};
