#pragma once
// Accessor of `expandion`: the terrace expansion levels 1 to 4 of the master data.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class ExpandionDAO : public SQLiteDAO, public Singleton<ExpandionDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~ExpandionDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

    // --- prices ---
    int setExpansionPrice();              // the gold-shell prices 100, 100, 300, 500 of levels 1 to 4, after every import: 0, or why none changed

private:
    friend class Singleton<ExpandionDAO>;
    ExpandionDAO() = default;
};
