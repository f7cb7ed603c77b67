#pragma once
// Accessor of `blubby`: the creatures of the master data.

#include "data/SQLiteDAO.h"

class BlubbyDAO : public SQLiteDAO {
public:
    static BlubbyDAO* getInstance();   // created on first use, kept for the process
    virtual ~BlubbyDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

private:
    BlubbyDAO() = default;
    static BlubbyDAO* instance;
};
