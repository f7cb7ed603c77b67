#include "data/UpgradeSteps.h"

#include "data/GameTables.h"

std::string tableAsOf(const TableDefinition& table, int version) {
    std::string text = std::string("CREATE TABLE ") + table.name + " (";
    bool first = true;
    for (const TableColumn& column : table) {
        if (column.since > version) continue;
        text += std::string(first ? " " : ", ") + column.name + " " + column.type() + (first ? " " : "");
        first = false;
    }
    return text + ");";
}

std::string addColumn(const TableDefinition& table, const char* column, const std::string& value) {
    for (const TableColumn& c : table) {
        if (std::string(c.name) == column) {
            return std::string("ALTER TABLE ") + table.name + " ADD COLUMN " + c.name + " " + c.type() + " DEFAULT " + value + ";";
        }
    }
    // A step naming a column the definition lacks must fail, not pass as an empty statement.
    return std::string("SELECT RAISE(ABORT, 'no column ") + column + " in " + table.name + "');";
}

namespace UpgradeSteps {

const std::vector<UpgradeStep>& all() {
    static const std::vector<UpgradeStep> steps = {
        // 2: the master documents' validators, for conditional requests. Empty: the first start
        // after the upgrade fetches the document whole once.
        {2, "table masterValidator", {tableAsOf(GameTables::masterValidator, 2)}},
    };
    return steps;
}

} // namespace UpgradeSteps
