#pragma once
// A fresh game store for one test: its own data folder and key, and a second, independent
// keyed connection (`query`) that reads what is really in the file, bypassing every cache.
//
//     testsupport::GameStore store;      // ZURURIVA_DATA_DIR and ZURURIVA_DB_KEY set
//     ASSERT_TRUE(store.start().ok());   // initialize, copyDB2Data, copyDB2Field
//     EXPECT_EQ(store.query("select normal_shell from userStatus")[0][0], "600");

#include "app/Settings.h"
#include "data/Database.h"
#include "data/StoreStatus.h"
#include "simulation/DataManager.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace testsupport {

constexpr const char* kTestDbKey = "Zu7ruRiva0Test1Key2For3The4Store5abcdEFG";   // 40 letters and digits

class GameStore {
public:
    GameStore() {
        dir.useAsDataDir();
        setenv("ZURURIVA_DB_KEY", kTestDbKey, 1);
        unsetenv("ZURURIVA_CONFIG");
        Settings::getInstance().reload();
        Database::getInstance().close();
    }

    // The launch order of the game.
    StoreStatus start() {
        DataManager* manager = DataManager::getInstance();
        StoreStatus status = manager->initialize();
        if (status.ok()) {
            manager->copyDB2Data();
            manager->copyDB2Field();
        }
        return status;
    }

    std::string dbPath() const { return dir.file("blubby.db"); }

    // Rows of a statement run on a connection of its own with the given key; empty on any failure.
    std::vector<std::vector<std::string>> query(const std::string& sql, const std::string& key = kTestDbKey) const {
        std::vector<std::vector<std::string>> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_key(db, key.data(), static_cast<int>(key.size())) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                    std::vector<std::string> row;
                    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                        const unsigned char* t = sqlite3_column_text(stmt, c);
                        row.push_back(t ? reinterpret_cast<const char*>(t) : "");
                    }
                    out.push_back(row);
                }
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close_v2(db);
        return out;
    }

    std::string value(const std::string& sql) const {   // first value of the first row, "" when none
        const auto rows = query(sql);
        return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
    }

    TempDir dir;
};

} // namespace testsupport
