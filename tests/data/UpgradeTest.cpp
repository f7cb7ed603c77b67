// A player's file from an older version of the game opens upgraded with every row it held; an
// upgrade that cannot land, or a process killed during one, leaves the file as it was; a file
// from a newer version is refused and never written.

#include "data/CrashHook.h"
#include "data/Database.h"
#include "data/GameTables.h"
#include "data/StoreUpgrade.h"
#include "data/UpgradeSteps.h"
#include "data/UserStatusDAO.h"
#include "support/ChildProcess.h"
#include "support/CrashHookRequired.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>

namespace {

// The tables of the first release and their columns, read from its schema.
const char* const kPublishedTables[] = {"master", "toy", "food", "blubby", "expandion", "treasure", "parameter",
                                        "userSetting", "userToy", "userFood", "userBlubby", "userPhoto", "userStatus",
                                        "userShell", "userField", "userSchedule", "userTreasure"};

std::string fixture(const char* name) { return testsupport::readFile(std::string(ZURURIVA_SOURCE_DIR) + "/tests/data/" + name); }

// Runs SQL on a fresh keyed connection to the store's file (a file the game did not write).
void runRaw(const testsupport::GameStore& store, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store.dbPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_key(db, testsupport::kTestDbKey, 40), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(db);
}

// A player's file as the first release wrote it: its tables, a player's rows, no version mark.
void writePublishedPlayer(const testsupport::GameStore& store) {
    runRaw(store, fixture("published-schema.sql") + fixture("published-player.sql"));
}

// Every row of the first release's tables, in their first-release columns, as one text.
std::string publishedRows(const testsupport::GameStore& store) {
    std::string all;
    for (const char* table : kPublishedTables) {
        std::string columns;
        for (const TableColumn& column : *GameTables::find(table)) {
            if (column.since == 1) columns += std::string(columns.empty() ? "" : ",") + column.name;
        }
        for (const auto& row : store.query("select " + columns + " from " + table + " order by id")) {
            all += table;
            for (const auto& value : row) all += "|" + value;
            all += "\n";
        }
    }
    return all;
}

int rowCount(const testsupport::GameStore& store) {
    int rows = 0;
    for (const char* table : kPublishedTables) rows += std::atoi(store.value(std::string("select count(*) from ") + table).c_str());
    return rows;
}

class Upgrade : public ::testing::Test {
protected:
    testsupport::GameStore store;
};

} // namespace

TEST_F(Upgrade, ThePublishedFileOpensUpgradedWithEveryRowKept) {
    writePublishedPlayer(store);
    const std::string before = publishedRows(store);
    ASSERT_EQ(rowCount(store), 189) << "every INSERT of published-player.sql";
    EXPECT_EQ(store.value("PRAGMA user_version"), "0");
    Database::getInstance().close();

    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.start().ok());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("upgraded from version 1 to " + std::to_string(GameTables::kSchemaVersion)),
              std::string::npos);
    EXPECT_EQ(store.value("PRAGMA user_version"), std::to_string(GameTables::kSchemaVersion));
    EXPECT_EQ(publishedRows(store), before);
    EXPECT_EQ(store.value("select count(*) from masterValidator"), "0") << "no validator: the next start fetches the document whole";
    EXPECT_EQ(UserStatusDAO::getInstance()->getOneDataById(1, "normal_shell"), "500") << "the game reads the kept rows";

    // The next start finds it current and writes nothing for its version.
    Database::getInstance().close();
    const auto bytes = testsupport::readFile(store.dbPath());
    EXPECT_EQ(StoreUpgrade::run().outcome, StoreUpgrade::Result::Outcome::kCurrent);
    EXPECT_EQ(testsupport::readFile(store.dbPath()), bytes);
}

// An upgrade that cannot land (a full disk, a step that fails) leaves the file byte for byte;
// the player is told, and once the disk has room the next start upgrades it.
TEST_F(Upgrade, AFailedUpgradeLeavesTheFileByteForByte) {
    std::vector<UpgradeStep> failing = UpgradeSteps::all();
    failing.push_back({GameTables::kSchemaVersion + 1, "a step that fails", {"ALTER TABLE userStatus ADD COLUMN x INTEGER NOT NULL DEFAULT 0;", "UPDATE nowhere SET x = 1;"}});
    struct Case {
        const char* story;
        bool fullDisk;
        const std::vector<UpgradeStep>* steps;   // null: the game's start
    };
    const Case cases[] = {{"a full disk", true, nullptr}, {"a step that fails", false, &failing}};
    for (const auto& c : cases) {
        testsupport::GameStore file;
        writePublishedPlayer(file);
        const std::string bytes = testsupport::readFile(file.dbPath());
        const auto modified = std::filesystem::last_write_time(file.dbPath());
        Database::getInstance().close();
        bool refused = false;
        std::string message;
        {
            testsupport::FullDisk full(c.fullDisk ? 0 : RLIM_INFINITY);
            if (c.steps) {
                const StoreUpgrade::Result result = StoreUpgrade::run(*c.steps);
                refused = result.outcome == StoreUpgrade::Result::Outcome::kFailed;
                message = result.message;
            } else {
                const StoreStatus status = file.start();
                refused = !status.ok();
                message = status.message;
            }
        }
        EXPECT_TRUE(refused) << c.story;
        EXPECT_NE(message.find("left as it was"), std::string::npos) << c.story << ": " << message;
        Database::getInstance().close();
        EXPECT_EQ(testsupport::readFile(file.dbPath()), bytes) << c.story;
        EXPECT_EQ(std::filesystem::last_write_time(file.dbPath()), modified) << c.story;
        EXPECT_FALSE(std::filesystem::exists(file.dbPath() + "-journal")) << c.story;

        ASSERT_TRUE(file.start().ok()) << c.story;
        EXPECT_EQ(file.value("PRAGMA user_version"), std::to_string(GameTables::kSchemaVersion)) << c.story;
    }
}

// A file of a version this program does not know is the player's newer game: it is refused
// with a sentence saying so and not a byte of it is written.
TEST_F(Upgrade, AFileOfANewerVersionIsRefusedAndLeftUnchanged) {
    writePublishedPlayer(store);
    runRaw(store, "PRAGMA user_version = " + std::to_string(GameTables::kSchemaVersion + 1) + ";");
    const std::string bytes = testsupport::readFile(store.dbPath());
    const auto modified = std::filesystem::last_write_time(store.dbPath());
    Database::getInstance().close();

    const StoreStatus status = store.start();
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message.find("newer version of the game"), std::string::npos) << status.message;
    Database::getInstance().close();
    EXPECT_EQ(testsupport::readFile(store.dbPath()), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(store.dbPath()), modified);
}

// A process killed at any write of an upgrade leaves the old version or the new one, each with
// exactly its own tables and every row, never a mix; the next start completes it. With the
// game's steps and with one more step that adds a column and fills it from the rows.
TEST_F(Upgrade, AKillDuringTheUpgradeLeavesTheOldVersionOrTheNew) {
    SKIP_WITHOUT_CRASH_HOOK();
    std::vector<UpgradeStep> longer = UpgradeSteps::all();
    longer.push_back({GameTables::kSchemaVersion + 1, "userStatus.shells_before",
                      {"ALTER TABLE userStatus ADD COLUMN shells_before INTEGER NOT NULL DEFAULT 0;",
                       "UPDATE userStatus SET shells_before = normal_shell;"}});
    const std::string shape = "select (select count(*) from sqlite_master where name = 'masterValidator') || "
                              "(select count(*) from sqlite_master where name = 'userStatus' and sql like '%shells_before%')";
    const std::vector<const std::vector<UpgradeStep>*> lists = {&UpgradeSteps::all(), &longer};
    for (const std::vector<UpgradeStep>* steps : lists) {
        const std::string target = std::to_string(steps->back().version);
        const std::string newShape = steps == &longer ? "11" : "10";
        std::string rows;
        int n = 1;
        for (; n < 100; ++n) {
            testsupport::GameStore run;
            writePublishedPlayer(run);
            if (rows.empty()) rows = publishedRows(run);
            Database::getInstance().close();
            const int status = testsupport::runInChild([&] {
                CrashHook::armAt(n);
                _exit(StoreUpgrade::run(*steps).ok() ? 0 : 2);
            });
            ASSERT_TRUE(status == 0 || status == CrashHook::kExitStatus) << "status " << status << " at write " << n;
            const std::string version = run.value("PRAGMA user_version");
            const std::string now = run.value(shape);
            if (status == 0) {
                EXPECT_EQ(version, target);
                EXPECT_EQ(now, newShape);
            } else {
                EXPECT_TRUE((version == "0" && now == "00") || (version == target && now == newShape))
                    << "a mix after dying at write " << n << ": version " << version << ", shape " << now;
            }
            EXPECT_EQ(publishedRows(run), rows) << "write " << n;
            if (status == 0) break;
            ASSERT_EQ(testsupport::runInChild([&] { _exit(StoreUpgrade::run(*steps).ok() ? 0 : 2); }), 0) << n;
            EXPECT_EQ(run.value("PRAGMA user_version"), target) << "the start after dying at write " << n;
        }
        EXPECT_GT(n, 2) << "each statement and the commit are writes of their own";
    }
}
