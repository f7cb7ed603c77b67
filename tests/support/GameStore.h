#pragma once
// A fresh game store for one test: its own data folder and key, and a second, independent
// keyed connection (`query`) that reads what is really in the file, bypassing every cache.
// Made, it points every store at its folder with nothing in it yet (DataFolder::switchTo), so
// a test that ran before in the same process leaves nothing behind.
//
//     testsupport::GameStore store;      // ZURURIVA_DATA_DIR and ZURURIVA_DB_KEY set
//     ASSERT_TRUE(store.start().ok());   // the game's open of the data folder
//     EXPECT_EQ(store.query("select normal_shell from userStatus")[0][0], "600");

#include "base/Settings.h"
#include "data/Database.h"
#include "data/StoreStatus.h"
#include "game/GameStartup.h"
#include "simulation/DataFolder.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace testsupport {

constexpr const char* kTestDbKey = "Zu7ruRiva0Test1Key2For3The4Store5abcdEFG";   // 40 letters and digits

class GameStore {
public:
    GameStore() {
        setenv("ZURURIVA_DB_KEY", kTestDbKey, 1);
        unsetenv("ZURURIVA_CONFIG");
        dir.useAsDataDir();   // the settings read again, the folders applied
        GameStartup::configure();
        DataFolder::switchTo(dir.path());
    }

    // The game's open of the data folder the settings name: this store's own, unless the test
    // pointed ZURURIVA_DATA_DIR elsewhere (a kill test's child works on its parent's folder).
    StoreStatus start() { return openNamedFolder(); }
    static StoreStatus openNamedFolder() { return DataFolder::open(Settings::getInstance().dataDir()); }

    std::string dbPath() const { return dir.file("blubby.db"); }

    // Rows of a statement run on a connection of its own (kept for the test, opened read-write so
    // that it rolls back what a killed process left half done, as the next start would); with
    // another key, on a fresh connection. Empty on any failure.
    std::vector<std::vector<std::string>> query(const std::string& sql, const std::string& key = kTestDbKey) const {
        // A connection keyed on an empty file picks a salt of its own, so it is not kept.
        std::error_code ec;
        const bool written = std::filesystem::file_size(dbPath(), ec) > 0 && !ec;
        if (key != kTestDbKey || !written) {
            sqlite3* other = openRaw(key);
            auto rows = run(other, sql);
            sqlite3_close_v2(other);
            return rows;
        }
        if (!raw_) raw_ = openRaw(key);
        return run(raw_, sql);
    }

    ~GameStore() {
        if (raw_) sqlite3_close_v2(raw_);
    }

    std::string value(const std::string& sql) const {   // first value of the first row, "" when none
        const auto rows = query(sql);
        return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
    }

    TempDir dir;

private:
    sqlite3* openRaw(const std::string& key) const {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_key(db, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return nullptr;
        }
        return db;
    }

    static std::vector<std::vector<std::string>> run(sqlite3* db, const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        if (!db) return out;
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
        return out;
    }

    mutable sqlite3* raw_ = nullptr;
};

} // namespace testsupport
