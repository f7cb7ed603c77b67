#pragma once
// Accessor of `parameter`: the game parameters of the master data (one row, id 1).

#include "data/SQLiteDAO.h"

class ParameterDAO : public SQLiteDAO {
public:
    static ParameterDAO* getInstance();   // created on first use, kept for the process
    virtual ~ParameterDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

private:
    ParameterDAO() = default;
    static ParameterDAO* instance;
};
