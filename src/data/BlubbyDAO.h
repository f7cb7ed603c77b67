#pragma once
// Accessor of `blubby`: the creatures of the master data.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class BlubbyDAO : public SQLiteDAO, public Singleton<BlubbyDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~BlubbyDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

private:
    friend class Singleton<BlubbyDAO>;
    BlubbyDAO() = default;
};
