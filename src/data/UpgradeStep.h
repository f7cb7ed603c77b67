#pragma once
// One step that brings a player's file from the schema version before to `version`.
//
// A step is SQL run in order inside the upgrade's transaction. It must bring exactly what its
// version added to the table definitions (GameTables.h, `since`): a new table as it stood at
// that version (tableAsOf), a new column with the value existing rows take (addColumn), rows
// moved or rewritten with plain UPDATE/INSERT … SELECT. A step, once shipped, never changes:
// players' files went through it. A new column goes at the end of its table's definition, as
// ALTER TABLE puts it at the end of the file's table (rows are read in column order); the drift
// test (TableDefinitionTest) compares the order too. A table with first rows (an accessor's
// insertInitData) gives them the new column's value as well: a new file creates the column
// NOT NULL without the step's default.
//
//     // GameTables.h: {"last_gift_time", TableColumn::Text, 3} in userStatusColumns; kSchemaVersion = 3
//     // UpgradeSteps.cpp, at the end of the list:
//     {3, "userStatus.last_gift_time", {addColumn(GameTables::userStatus, "last_gift_time", "'0'")}},

#include "data/TableDefinition.h"

#include <string>
#include <vector>

struct UpgradeStep {
    int version;                          // the schema version of the file once the step has run
    std::string what;                     // what it brings, for the error stream
    std::vector<std::string> statements;  // run in order; the first that fails fails the upgrade
};

// CREATE TABLE text of the table holding the columns it had at `version` (the form the store
// creates tables in).
std::string tableAsOf(const TableDefinition& table, int version);

// ALTER TABLE … ADD COLUMN for the named column of the definition; `value` (an SQL literal)
// fills the existing rows, as NOT NULL needs.
std::string addColumn(const TableDefinition& table, const char* column, const std::string& value);
