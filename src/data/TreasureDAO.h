#pragma once
// Accessor of `treasure`: the treasures of the master data.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class TreasureDAO : public SQLiteDAO, public Singleton<TreasureDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~TreasureDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

private:
    friend class Singleton<TreasureDAO>;
    TreasureDAO() = default;
};
