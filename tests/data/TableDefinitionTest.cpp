// Every table is written once, in data/GameTables.h. These cases hold the places that must agree
// with it: the tables a start creates, the tables already in players' files, and the columns the
// master-data server's checker asks of a document.

#include "data/GameTables.h"
#include "support/Files.h"
#include "support/GameStore.h"
#include "support/MasterServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sqlite3.h>

namespace {

using Columns = std::vector<std::string>;

// A column as `PRAGMA table_info` describes it: "name TYPE notnull pk".
std::string describe(const std::string& name, const std::string& type, bool notNull, bool key) {
    return name + " " + type + (notNull ? " not-null" : "") + (key ? " key" : "");
}

Columns defined(const TableDefinition& table) {
    Columns columns;
    for (const TableColumn& column : table) {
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

// What `zururiva-master --check FILE` prints.
std::string check(const std::string& file) {
    std::string output;
    FILE* pipe = popen((testsupport::MasterServer::program() + " --check '" + file + "'").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// The columns each error line of the checker's output names as missing, by table, in order.
std::map<std::string, Columns> missingColumns(const std::string& output, const std::regex& line) {
    std::map<std::string, Columns> missing;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        missing[(*it)[1]].push_back((*it)[2]);
    }
    return missing;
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
    {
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
    ASSERT_TRUE(store.start().ok());
    for (const TableDefinition* table : GameTables::all) {
        EXPECT_EQ(inFile(store, *table), defined(*table)) << table->name;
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

    const std::string masterOutput = check(masterFile);
    EXPECT_EQ(missingColumns(masterOutput, std::regex(R"re(error: (\w+) row 1: column "(\w+)" is missing)re")), expected)
        << masterOutput;
    const std::string versionOutput = check(versionFile);
    EXPECT_EQ(missingColumns(versionOutput, std::regex(R"re(error: (master) entry 1: "(\w+)" is missing)re")),
              (std::map<std::string, Columns>{{"master", names(GameTables::master)}}))
        << versionOutput;
}

} // namespace
