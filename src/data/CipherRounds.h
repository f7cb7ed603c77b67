#pragma once
// The PBKDF2 rounds a keyed connection derives its key with (PRAGMA kdf_iter), 0 when it cannot
// tell. Shared by the store's open and the key cache.

#include <sqlite3.h>

inline int derivationRounds(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rounds = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA kdf_iter;", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        rounds = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return rounds;
}
