#pragma once
// Accessor of `toy`: the toys of the master data.

#include "data/SQLiteDAO.h"

class ToyDAO : public SQLiteDAO {
public:
    static ToyDAO* getInstance();   // created on first use, kept for the process
    virtual ~ToyDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

    // --- toys (by master id) ---
    bool isEnableToPutOnTable(const int& toyId);   // the toy may stand on a table place

private:
    ToyDAO() = default;
    static ToyDAO* instance;
};
