#pragma once
// Accessor of `expandion`: the terrace expansion levels 1 to 4 of the master data.

#include "data/SQLiteDAO.h"

class ExpandionDAO : public SQLiteDAO {
public:
    static ExpandionDAO* getInstance();   // created on first use, kept for the process
    virtual ~ExpandionDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

    // --- prices ---
    int setExpansionPrice();              // the gold-shell prices 100, 100, 300, 500 of levels 1 to 4, after every import: 0, or why none changed

private:
    ExpandionDAO() = default;
    static ExpandionDAO* instance;
};
