#pragma once
// Accessor of `masterValidator`: what the content server called the master data document the
// store holds (its ETag and Last-Modified), so that the next start asks for it conditionally
// and a 304 means "nothing changed". One row, id 1, written in the same transaction as the
// import it belongs to: a failed import keeps the validator of the data still stored, so it is
// fetched again next time and never answered with a 304.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

#include <string>

class MasterValidatorDAO : public SQLiteDAO, public Singleton<MasterValidatorDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)

    struct Validator {
        std::string masterDataVersion;   // `master_data_version` of the version entry it was fetched under
        std::string etag;                // the ETag header as the server sent it; empty when none
        std::string lastModified;        // the Last-Modified header; empty when none
        bool empty() const { return etag.empty() && lastModified.empty(); }
    };

    // --- schema ---
    void initParam();                    // declares the columns, creates the table when missing

    // --- the validator ---
    // The stored validator when it was fetched under this master data version; an empty one
    // otherwise (a new version is fetched whole, whatever the server's validators say).
    Validator validatorFor(const std::string& masterDataVersion);
    int store(const Validator& validator);   // replaces row 1: 0, or the database's code

private:
    friend class Singleton<MasterValidatorDAO>;
    MasterValidatorDAO() = default;
};
