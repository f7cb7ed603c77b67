// Every table is written once, in data/GameTables.h, each table and column with the schema
// version that brought it. These cases hold the places that must agree with it: the tables a
// start creates, the tables of the first release's files (published-schema.sql), the upgrade
// step of every later version, and the columns the master-data server's checker asks of a
// document.

#include "data/GameTables.h"
#include "data/StoreUpgrade.h"
#include "data/UpgradeSteps.h"
#include "support/Files.h"
#include "support/GameStore.h"
#include "support/MasterServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sqlite3.h>
#include <sstream>

namespace {

using Columns = std::vector<std::string>;

// A column as `PRAGMA table_info` describes it: "name TYPE notnull pk".
std::string describe(const std::string& name, const std::string& type, bool notNull, bool key) {
    return name + " " + type + (notNull ? " not-null" : "") + (key ? " key" : "");
}

// The columns of the table as a file at `version` holds them.
Columns defined(const TableDefinition& table, int version = GameTables::kSchemaVersion) {
    Columns columns;
    for (const TableColumn& column : table) {
        if (column.since > version) continue;
        const std::string type = column.type();
        columns.push_back(describe(column.name, type.substr(0, type.find(' ')),
                                   type.find("NOT NULL") != std::string::npos,
                                   type.find("PRIMARY KEY") != std::string::npos));
    }
    return columns;
}

Columns inFile(const testsupport::GameStore& store, const TableDefinition& table) {
    Columns columns;
    // cid, name, type, notnull, dflt_value, pk
    for (const auto& row : store.query(std::string("PRAGMA table_info(") + table.name + ")")) {
        columns.push_back(describe(row[1], row[2], row[3] == "1", row[5] != "0"));
    }
    return columns;
}

Columns names(const TableDefinition& table) {
    Columns columns;
    for (const TableColumn& column : table) columns.push_back(column.name);
    return columns;
}

// The columns each error line of the checker's output names as missing, by table, in order:
// lines "…: error: TABLE WHAT N: …"COLUMN" is missing…" (WHAT is "row" or "entry").
std::map<std::string, Columns> missingColumns(const std::string& output, const std::string& what) {
    std::map<std::string, Columns> missing;
    std::istringstream lines(output);
    std::string line;
    const std::string error = ": error: ";
    while (std::getline(lines, line)) {
        const auto at = line.find(error);
        const auto end = at == std::string::npos ? at : line.find("\" is missing", at);
        if (end == std::string::npos) continue;
        const auto open = line.rfind('"', end - 1);
        std::istringstream words(line.substr(at + error.size()));
        std::string table, kind;
        words >> table >> kind;
        if (kind != what || open == std::string::npos || open < at) continue;
        missing[table].push_back(line.substr(open + 1, end - open - 1));
    }
    return missing;
}

// The CREATE TABLE lines of a schema file, by table name.
std::map<std::string, std::string> createStatements(const std::string& schema) {
    std::map<std::string, std::string> statements;
    std::istringstream lines(schema);
    std::string line;
    const std::string create = "CREATE TABLE ";
    while (std::getline(lines, line)) {
        if (line.compare(0, create.size(), create) != 0) continue;
        const auto end = line.find(' ', create.size());
        statements[line.substr(create.size(), end - create.size())] = line;
    }
    return statements;
}

// A keyed file at the store's path made of the first release's tables.
void writePublishedFile(const testsupport::GameStore& store) {
    sqlite3* db = nullptr;
    const std::string key = testsupport::kTestDbKey;
    ASSERT_EQ(sqlite3_open_v2(store.dbPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
    const std::string schema = testsupport::readFile(std::string(ZURURIVA_SOURCE_DIR) + "/tests/data/published-schema.sql");
    ASSERT_FALSE(schema.empty());
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(db);
}

class TableDefinitionTest : public ::testing::Test {
protected:
    testsupport::GameStore store;
};

TEST_F(TableDefinitionTest, ANewFileHoldsEveryTableAsDefined) {
    ASSERT_TRUE(store.start().ok());
    for (const TableDefinition* table : GameTables::all) {
        EXPECT_EQ(inFile(store, *table), defined(*table)) << table->name;
    }
}

// A start creates only missing tables, so a column given to a definition alone is never in the
// files players already have: the game would then read and write a column that is not there.
TEST_F(TableDefinitionTest, AFileOfThePublishedGameHoldsEveryDefinedColumn) {
    writePublishedFile(store);
    ASSERT_TRUE(store.start().ok());
    for (const TableDefinition* table : GameTables::all) {
        EXPECT_EQ(inFile(store, *table), defined(*table)) << table->name;
    }
    EXPECT_EQ(store.value("PRAGMA user_version"), std::to_string(GameTables::kSchemaVersion));
}

// The first release wrote exactly the tables and columns of version 1, in the form the store
// creates them: a table or column added to a definition with version 1 is caught here.
TEST_F(TableDefinitionTest, ThePublishedSchemaIsTheDefinitionsAtVersion1) {
    const auto published = createStatements(testsupport::readFile(std::string(ZURURIVA_SOURCE_DIR) + "/tests/data/published-schema.sql"));
    std::map<std::string, std::string> atVersion1;
    for (const TableDefinition* table : GameTables::all) {
        if (table->since <= 1) atVersion1[table->name] = tableAsOf(*table, 1);
    }
    EXPECT_EQ(published, atVersion1);
}

// Every version after the first has its step, in order, and the last is the definitions'
// version: a column given a new version without a step (or a step without its version) fails.
TEST_F(TableDefinitionTest, EveryVersionHasItsUpgradeStep) {
    int newest = 1;
    for (const TableDefinition* table : GameTables::all) {
        newest = std::max(newest, table->since);
        for (const TableColumn& column : *table) {
            newest = std::max(newest, column.since);
            EXPECT_GE(column.since, table->since) << table->name << "." << column.name;
        }
    }
    EXPECT_EQ(newest, GameTables::kSchemaVersion);
    const auto& steps = UpgradeSteps::all();
    ASSERT_EQ(steps.size(), static_cast<size_t>(GameTables::kSchemaVersion - 1));
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].version, static_cast<int>(i) + 2) << steps[i].what;
}

// A first-release file taken through the steps up to each version holds exactly the tables and
// columns of that version.
TEST_F(TableDefinitionTest, EachStepBringsExactlyWhatItsVersionAdded) {
    for (int version = 1; version <= GameTables::kSchemaVersion; ++version) {
        testsupport::GameStore file;
        writePublishedFile(file);
        const auto& all = UpgradeSteps::all();
        const std::vector<UpgradeStep> steps(all.begin(), all.begin() + (version - 1));
        const StoreUpgrade::Result upgrade = StoreUpgrade::run(steps);
        ASSERT_TRUE(upgrade.ok()) << version << ": " << upgrade.message;
        EXPECT_EQ(file.value("PRAGMA user_version"), std::to_string(version));
        for (const TableDefinition* table : GameTables::all) {
            EXPECT_EQ(inFile(file, *table), table->since <= version ? defined(*table, version) : Columns{})
                << table->name << " at version " << version;
        }
    }
}

// The checker takes the same lists: a row holding nothing lacks exactly the defined columns of
// its master table, and a version entry holding nothing lacks exactly those of `master`.
TEST_F(TableDefinitionTest, TheCheckerAsksForTheDefinedColumns) {
    std::string masterData = "{";
    std::map<std::string, Columns> expected;
    for (const TableDefinition* table : GameTables::all) {
        if (table->owner != TableDefinition::Master) continue;
        masterData += std::string(masterData.size() > 1 ? "," : "") + "\"" + table->name + "\":[{}]";
        expected[table->name] = names(*table);
    }
    masterData += "}";
    const std::string masterFile = store.dir.file("master-data.json");
    const std::string versionFile = store.dir.file("versions.json");
    std::ofstream(masterFile) << masterData;
    std::ofstream(versionFile) << R"({"master":[{}]})";

    const std::string masterOutput = testsupport::MasterServer::check(masterFile).output;
    EXPECT_EQ(missingColumns(masterOutput, "row"), expected) << masterOutput;
    const std::string versionOutput = testsupport::MasterServer::check(versionFile).output;
    EXPECT_EQ(missingColumns(versionOutput, "entry"), (std::map<std::string, Columns>{{"master", names(GameTables::master)}}))
        << versionOutput;
}

} // namespace
