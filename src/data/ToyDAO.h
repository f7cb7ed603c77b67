#pragma once
// Accessor of `toy`: the toys of the master data.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class ToyDAO : public SQLiteDAO, public Singleton<ToyDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~ToyDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

    // --- toys (by master id) ---
    bool isEnableToPutOnTable(const int& toyId);   // the toy may stand on a table place

private:
    friend class Singleton<ToyDAO>;
    ToyDAO() = default;
};
