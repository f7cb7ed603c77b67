/*
 * Holds one row of HTTP validators: store() replaces it and marks the in-memory copy stale, so the
 * next validatorFor() rereads the table.
 */
#include "data/MasterValidatorDAO.h"

#include "data/GameTables.h"

void MasterValidatorDAO::initParam() {
    // Must come first: createTable() builds its SQL from these names and does nothing without
    // columns.
    declare(GameTables::masterValidator);
    createTable();
}

MasterValidatorDAO::Validator MasterValidatorDAO::validatorFor(const std::string& masterDataVersion) {
    const Row row = getDataByCondition({"id"}, {"1"});
    // A failed lookup gives a single empty value, so the size test must precede the indexing.
    if (row.size() != columnNames.size() || row[Name2Num("master_data_version")] != masterDataVersion) return {};
    return Validator{masterDataVersion, row[Name2Num("etag")], row[Name2Num("last_modified")]};
}

int MasterValidatorDAO::store(const Validator& validator) {
    // The texts come from the server's answer: each is quoted with its quotes doubled.
    return replaceData("id, master_data_version, etag, last_modified",
                       "1, " + quoteText(validator.masterDataVersion) + ", " + quoteText(validator.etag) + ", " +
                           quoteText(validator.lastModified));
}
