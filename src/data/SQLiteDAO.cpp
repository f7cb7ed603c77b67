#include "data/SQLiteDAO.h"

#include "base/Settings.h"
#include "data/Database.h"

#include <cstdlib>

namespace {

Database& database() { return Database::getInstance(); }

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Binds one value as the column's type asks: whole numbers from their leading digits, text as it is.
int bindByType(sqlite3_stmt* stmt, int index, const std::string& value, const std::string& type) {
    if (type == SQLiteDAO::kIdType || type == SQLiteDAO::kIntegerType) {
        return sqlite3_bind_int64(stmt, index, std::strtoll(value.c_str(), nullptr, 10));
    }
    if (type == SQLiteDAO::kRealType) return sqlite3_bind_double(stmt, index, std::strtod(value.c_str(), nullptr));
    return sqlite3_bind_text(stmt, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

} // namespace

SQLiteDAO::SQLiteDAO() : dbPath(Settings::getInstance().databasePath()) {}

// ---------------------------------------------------------------------------------------
// statement operations

int SQLiteDAO::SQLiteOpen(sqlite3** db) {
    return database().open(dbPath, Settings::getInstance().databaseKey(), db);
}

void SQLiteDAO::SQLiteClose(sqlite3* db) { database().endOperation(db); }

bool SQLiteDAO::isExistTable(sqlite3* db) {
    const std::string sql = "SELECT count(*) FROM sqlite_master WHERE type='table' AND name= '" + tableName + "';";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    bool exists = false;
    if (database().step(db, stmt, false) == SQLITE_ROW) exists = sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    return exists;
}

int SQLiteDAO::execSQL(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    if (database().step(db, stmt, true) == SQLITE_DONE) return SQLITE_DONE;
    database().rollbackOperation(db);
    sqlite3_finalize(stmt);
    return 1;
}

int SQLiteDAO::execReset(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    return sqlite3_reset(stmt) == SQLITE_OK ? 0 : 1;
}

int SQLiteDAO::execClear(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    return sqlite3_clear_bindings(stmt) == SQLITE_OK ? 0 : 1;
}

int SQLiteDAO::execCommit(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    if (database().commitOperation(db) == SQLITE_OK) return 0;
    database().rollbackOperation(db);
    sqlite3_finalize(stmt);
    return 1;
}

// ---------------------------------------------------------------------------------------
// schema

int SQLiteDAO::createTable() {
    sqlite3* db = nullptr;
    int rc = SQLiteOpen(&db);
    if (rc == SQLITE_OK && !isExistTable(db) && !columnNames.empty()) {
        std::string sql = "CREATE TABLE " + tableName + " ( " + columnNames[0] + " " + columnTypes[0] + " ";
        for (size_t i = 1; i < columnNames.size() && i < columnTypes.size(); ++i) {
            sql += ", " + columnNames[i] + " " + columnTypes[i];
        }
        sql += ");";
        rc = database().run(db, sql, true);
    }
    SQLiteClose(db);
    return rc;
}

int SQLiteDAO::dropTable() {
    sqlite3* db = nullptr;
    if (SQLiteOpen(&db) != SQLITE_OK) {
        SQLiteClose(db);
        return 1;
    }
    if (isExistTable(db)) {
        const int rc = database().run(db, "DROP TABLE " + tableName + " ", true);
        if (rc != SQLITE_OK) {
            SQLiteClose(db);
            return rc;
        }
    }
    SQLiteClose(db);
    reloadRows();
    return 0;
}

// ---------------------------------------------------------------------------------------
// reads from the file

int SQLiteDAO::countBy(const std::string& sql) {
    sqlite3* db = nullptr;
    if (SQLiteOpen(&db) != SQLITE_OK) {
        SQLiteClose(db);
        return -1;
    }
    // A missing table cannot be prepared: that counts as no rows.
    int count = 0;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        database().step(db, stmt, false) == SQLITE_ROW) {
        count = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    SQLiteClose(db);
    return count;
}

int SQLiteDAO::countAllDBData() { return countBy("select count(id) from " + tableName); }

int SQLiteDAO::countDataBySentence(std::string where) {
    return countBy("select count(id) from " + tableName + " where " + where);
}

void SQLiteDAO::reloadRows() {
    std::vector<Row> fresh;
    sqlite3* db = nullptr;
    if (SQLiteOpen(&db) == SQLITE_OK) {
        const std::string sql = "select * from " + tableName;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            const int columns = sqlite3_column_count(stmt);
            while (database().step(db, stmt, false) == SQLITE_ROW) {
                Row row;
                row.reserve(static_cast<size_t>(columns));
                for (int c = 0; c < columns; ++c) row.push_back(columnText(stmt, c));
                fresh.push_back(std::move(row));
            }
        }
        sqlite3_finalize(stmt);
    }
    SQLiteClose(db);
    rows = std::move(fresh);
    loaded_ = true;
    stale_ = false;
    seenRollbacks_ = database().rollbackCount();
}

std::vector<Row> SQLiteDAO::getAllDBData() {
    reloadRows();
    return rows;
}

std::vector<std::string> SQLiteDAO::getDataBySentence(std::string where) {
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    if (SQLiteOpen(&db) == SQLITE_OK) {
        const std::string sql = "select * from " + tableName + " where " + where;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            const int columns = sqlite3_column_count(stmt);
            while (database().step(db, stmt, false) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) values.push_back(columnText(stmt, c));
            }
        }
        sqlite3_finalize(stmt);
    }
    SQLiteClose(db);
    return values;
}

// ---------------------------------------------------------------------------------------
// reads from the in-memory copy

const std::vector<Row>& SQLiteDAO::cachedRows() {
    if (stale_ || (loaded_ && seenRollbacks_ != database().rollbackCount())) reloadRows();
    return rows;
}

int SQLiteDAO::countAllData() { return static_cast<int>(cachedRows().size()); }

Row SQLiteDAO::getDataById(int id) {
    const auto& all = cachedRows();
    if (id < 1 || static_cast<size_t>(id) > all.size()) return Row(columnNames.size(), std::string());
    return all[static_cast<size_t>(id - 1)];
}

std::string SQLiteDAO::getOneDataById(int id, std::string column) {
    const auto& all = cachedRows();
    const int at = Name2Num(column);
    if (id < 1 || static_cast<size_t>(id) > all.size() || at < 0) return std::string();
    const Row& row = all[static_cast<size_t>(id - 1)];
    return static_cast<size_t>(at) < row.size() ? row[static_cast<size_t>(at)] : std::string();
}

// Positions in the copy of the rows whose every named column holds exactly the given text.
std::vector<int> SQLiteDAO::matchingRows(const std::vector<std::string>& columns, const std::vector<std::string>& values) {
    std::vector<int> matches;
    if (columns.empty() || columns.size() != values.size()) return matches;
    std::vector<size_t> at;
    for (const auto& name : columns) {
        const int n = Name2Num(name);
        if (n < 0) return matches;
        at.push_back(static_cast<size_t>(n));
    }
    const auto& all = cachedRows();
    for (size_t r = 0; r < all.size(); ++r) {
        bool same = true;
        for (size_t i = 0; i < at.size() && same; ++i) same = at[i] < all[r].size() && all[r][at[i]] == values[i];
        if (same) matches.push_back(static_cast<int>(r));
    }
    return matches;
}

Row SQLiteDAO::getDataByCondition(std::vector<std::string> columns, std::vector<std::string> values) {
    const auto matches = matchingRows(columns, values);
    if (matches.empty()) return Row{std::string()};
    return cachedRows()[static_cast<size_t>(matches.front())];
}

std::vector<Row> SQLiteDAO::getMultiDataByCondition(std::vector<std::string> columns, std::vector<std::string> values) {
    std::vector<Row> found;
    const auto matches = matchingRows(columns, values);
    const auto& all = cachedRows();
    for (int r : matches) found.push_back(all[static_cast<size_t>(r)]);
    return found;
}

int SQLiteDAO::countDataByCondition(std::vector<std::string> columns, std::vector<std::string> values) {
    return static_cast<int>(matchingRows(columns, values).size());
}

int SQLiteDAO::Name2Num(const std::string& name) {
    for (size_t i = 0; i < columnNames.size(); ++i) {
        if (columnNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SQLiteDAO::valueOf(const Row& row, const std::string& column) {
    const int at = Name2Num(column);
    return at >= 0 && static_cast<size_t>(at) < row.size() ? row[static_cast<size_t>(at)] : std::string();
}

int SQLiteDAO::intOf(const Row& row, const std::string& column) {
    return static_cast<int>(std::strtol(valueOf(row, column).c_str(), nullptr, 10));
}

bool SQLiteDAO::isMissing(const Row& row) { return row.empty() || row[0].empty(); }

std::string SQLiteDAO::Num2Name(const int& index) {
    if (index < 0 || static_cast<size_t>(index) >= columnNames.size()) return std::string();
    return columnNames[static_cast<size_t>(index)];
}

std::string SQLiteDAO::getDBPath() { return dbPath; }

// ---------------------------------------------------------------------------------------
// writes

int SQLiteDAO::write(const std::string& sql) {
    sqlite3* db = nullptr;
    int rc = SQLiteOpen(&db);
    if (rc == SQLITE_OK) rc = database().run(db, sql, true);
    SQLiteClose(db);
    markWritten();
    return rc;
}

// The copy follows the file: reloaded at the next read (at once in the literal form).
void SQLiteDAO::markWritten() {
    loaded_ = true;
    stale_ = true;
    if (database().reopensEachOperation()) reloadRows();
}

int SQLiteDAO::insertData(std::string columns, std::string values) {
    return write("INSERT INTO " + tableName + "( " + columns + " ) VALUES( " + values + " )");
}

int SQLiteDAO::replaceData(std::string columns, std::string values) {
    return write("REPLACE INTO " + tableName + " (" + columns + ") VALUES (" + values + ");");
}

int SQLiteDAO::updateData(std::string set, std::string where) {
    return write("UPDATE " + tableName + "  SET " + set + " WHERE " + where);
}

int SQLiteDAO::deleteData(std::string where) {
    return write("DELETE FROM " + tableName + " WHERE " + where);
}

int SQLiteDAO::insertValues(const std::vector<std::string>& columns, const std::vector<std::string>& values) {
    std::string sql = "INSERT INTO " + tableName + "( ";
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? "," : "") + columns[i];
    sql += " ) VALUES( ";
    for (size_t i = 0; i < columns.size(); ++i) sql += i ? ",?" : "?";
    sql += " )";

    sqlite3* db = nullptr;
    int rc = SQLiteOpen(&db);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) rc = database().prepare(db, sql, &stmt);
    for (size_t i = 0; rc == SQLITE_OK && i < columns.size(); ++i) {
        const int at = Name2Num(columns[i]);
        static const std::string text(kTextType);   // an unknown column fails at the prepare anyway
        const std::string& type = at >= 0 && static_cast<size_t>(at) < columnTypes.size() ? columnTypes[at] : text;
        rc = bindByType(stmt, static_cast<int>(i + 1), i < values.size() ? values[i] : std::string(), type);
    }
    if (rc == SQLITE_OK) {
        rc = database().step(db, stmt, true);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    database().release(stmt);
    SQLiteClose(db);
    markWritten();
    return rc;
}

// ---------------------------------------------------------------------------------------
// bulk load

void SQLiteDAO::setRows(std::vector<Row> newRows) {
    rows = std::move(newRows);
    loaded_ = true;
    stale_ = false;
    seenRollbacks_ = database().rollbackCount();
}

int SQLiteDAO::insertParseData() {
    sqlite3* db = nullptr;
    if (SQLiteOpen(&db) != SQLITE_OK || database().beginOperation(db) != SQLITE_OK) {
        SQLiteClose(db);
        return 1;
    }
    std::string sql = "INSERT INTO " + tableName + " (";
    for (size_t i = 0; i < columnNames.size(); ++i) sql += (i ? "," : "") + columnNames[i];
    sql += ") VALUES (";
    for (size_t i = 0; i < columnNames.size(); ++i) sql += i ? ",?" : "?";
    sql += ");";

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        SQLiteClose(db);
        return 1;
    }
    for (const Row& row : rows) {
        for (size_t k = 1; k <= columnNames.size(); ++k) {
            const std::string value = k - 1 < row.size() ? row[k - 1] : std::string();
            const std::string type = k - 1 < columnTypes.size() ? columnTypes[k - 1] : std::string();
            bindByType(stmt, static_cast<int>(k), value, type);
        }
        if (execSQL(db, stmt, nullptr) == 1) {   // rolled back and finalized
            SQLiteClose(db);
            return 1;
        }
        if (execReset(db, stmt, nullptr) == 1 || execClear(db, stmt, nullptr) == 1) {
            sqlite3_finalize(stmt);
            SQLiteClose(db);
            return 1;
        }
    }
    if (execCommit(db, stmt, nullptr) == 1) {
        SQLiteClose(db);
        return 1;
    }
    sqlite3_finalize(stmt);
    SQLiteClose(db);
    return 0;
}

// ---------------------------------------------------------------------------------------

std::string SQLiteDAO::quoteText(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    quoted += "'";
    return quoted;
}
