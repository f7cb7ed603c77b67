#include "data/SQLiteDAO.h"

#include "base/Settings.h"
#include "data/Database.h"

#include <algorithm>
#include <cstdlib>

namespace {

Database& database() { return Database::getInstance(); }

// A NULL reads as an empty text, so the rows cannot tell the two apart. The byte count is asked
// after the text, so it measures the UTF-8 form just fetched and a text with a zero byte inside
// keeps its full length.
std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Binds one value as the column's type asks: whole numbers from their leading digits, text as it is.
int bindByType(sqlite3_stmt* stmt, int index, const std::string& value, const std::string& type) {
    // "12abc" is bound as 12, and an empty text or one without leading digits as 0.
    if (type == SQLiteDAO::kIdType || type == SQLiteDAO::kIntegerType) {
        return sqlite3_bind_int64(stmt, index, std::strtoll(value.c_str(), nullptr, 10));
    }
    if (type == SQLiteDAO::kRealType) return sqlite3_bind_double(stmt, index, std::strtod(value.c_str(), nullptr));
    // SQLITE_TRANSIENT makes SQLite copy the text at once. insertParseData needs this: its value
    // string is gone before the statement is stepped.
    return sqlite3_bind_text(stmt, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// Here the alternative held by the value picks the binding, not the column's type as in
// bindByType; SQLite may still convert it to suit the column when it is stored.
int bindBound(sqlite3_stmt* stmt, int index, const SQLiteDAO::Bound& value) {
    if (const long long* number = std::get_if<long long>(&value)) return sqlite3_bind_int64(stmt, index, *number);
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Generations are unique across every accessor of the process, so a reader's remembered one can
// never match an accessor made again after the first was deleted.
long nextGeneration() {
    // The first generation handed out is 1, so a reader can start from 0 to mean that it has seen
    // nothing yet.
    static long last = 0;
    return ++last;
}

bool isIntegerType(const std::string& type) { return type == SQLiteDAO::kIdType || type == SQLiteDAO::kIntegerType; }

// The text a full reload would give back for a value bound into a column of this type, or false
// when the column's type may turn it into something else (a text that reads as a number goes
// into an INTEGER column as that number).
bool storedText(const SQLiteDAO::Bound& value, const std::string& type, std::string* out) {
    if (const long long* number = std::get_if<long long>(&value)) {
        // 42 reads back as "42" from a text or whole-number column, but a REAL column would give
        // "42.0", so that case is left to a reload.
        if (type != SQLiteDAO::kTextType && !isIntegerType(type)) return false;
        *out = std::to_string(*number);
        return true;
    }
    const std::string& text = std::get<std::string>(value);
    // A character that no number contains proves the text stays text: "12a" is kept as it is.
    // "007" would come back as "7", so it returns false, and so does an empty text, which has no
    // such character to find.
    if (type == SQLiteDAO::kTextType ||
        (isIntegerType(type) && text.find_first_not_of("0123456789+-.eE \t\n\r\f\v") != std::string::npos)) {
        *out = text;
        return true;
    }
    return false;
}

} // namespace

namespace {

// Every accessor alive now, so that the data folder's open reaches each one, however it was made.
std::vector<SQLiteDAO*>& liveAccessors() {
    static std::vector<SQLiteDAO*> live;
    return live;
}

} // namespace

SQLiteDAO::SQLiteDAO() : dbPath(database().file()) { liveAccessors().push_back(this); }

SQLiteDAO::~SQLiteDAO() {
    auto& live = liveAccessors();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void SQLiteDAO::moveAllTo(const std::string& path) {
    for (SQLiteDAO* dao : liveAccessors()) {
        dao->dbPath = path;
        dao->rows.clear();
        dao->loaded_ = false;
        dao->stale_ = false;
        dao->seenRollbacks_ = database().rollbackCount();
        dao->generation_ = nextGeneration();   // a reader's values derived from the old copy are read again
        dao->boundInsertColumns_.clear();
        dao->boundInsertTable_.clear();
        dao->boundInsertSql_.clear();
    }
}

// ---------------------------------------------------------------------------------------
// one operation

SQLiteDAO::Operation::Operation(SQLiteDAO& dao) { code_ = dao.SQLiteOpen(&db_); }

// The statement goes before the operation ends, because a statement must not outlive the
// connection it was prepared on.
SQLiteDAO::Operation::~Operation() {
    endStatement();
    database().endOperation(db_);
}

void SQLiteDAO::Operation::endStatement() {
    database().release(statement_);   // a kept statement is reset for its next use, any other finalized
    statement_ = nullptr;
}

int SQLiteDAO::Operation::code() const { return code_; }
bool SQLiteDAO::Operation::ok() const { return code_ == SQLITE_OK; }
sqlite3* SQLiteDAO::Operation::db() const { return db_; }
sqlite3_stmt* SQLiteDAO::Operation::statement() const { return statement_; }
// Forgets the statement without releasing it. Needed after execSQL or execCommit has failed, as
// they finalize it themselves and the destructor would otherwise release it a second time.
void SQLiteDAO::Operation::statementEnded() { statement_ = nullptr; }

// An operation runs one statement at a time: preparing the next ends the previous. After a failed
// open this returns the open's code, so callers such as queryRows can go straight to prepare and
// test one result.
int SQLiteDAO::Operation::prepare(const std::string& sql) {
    endStatement();
    if (!ok()) return code_;
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement_, nullptr);
    if (rc != SQLITE_OK) endStatement();
    return rc;
}

int SQLiteDAO::Operation::prepareKept(const std::string& sql) {
    endStatement();
    if (!ok()) return code_;
    return database().prepare(db_, sql, &statement_);
}

int SQLiteDAO::Operation::step(bool write) {
    // Reached when nothing was prepared or the prepare failed; a null statement is not handed on
    // to the database.
    if (!statement_) return SQLITE_MISUSE;
    return database().step(db_, statement_, write);
}

// ---------------------------------------------------------------------------------------
// statement operations

int SQLiteDAO::SQLiteOpen(sqlite3** db) {
    return database().open(dbPath, Settings::getInstance().databaseKey(), db);
}

void SQLiteDAO::SQLiteClose(sqlite3* db) { database().endOperation(db); }

bool SQLiteDAO::isExistTable(sqlite3* db) {
    // The name stands here as a text value to compare with, hence the quotes; elsewhere it is used
    // as an identifier without them.
    const std::string sql = "SELECT count(*) FROM sqlite_master WHERE type='table' AND name= '" + tableName + "';";
    sqlite3_stmt* stmt = nullptr;
    bool exists = false;
    // A failed prepare or step leaves the answer at false, the same as a missing table. The
    // finalize below accepts the null statement of a failed prepare.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        database().step(db, stmt, false) == SQLITE_ROW) {
        exists = sqlite3_column_int(stmt, 0) > 0;
    }
    sqlite3_finalize(stmt);
    return exists;
}

// Returns SQLITE_DONE on success and 1 on failure. After a failure the unit is rolled back and
// stmt is finalized, so the caller must not touch it again and must tell its Operation through
// statementEnded().
int SQLiteDAO::execSQL(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    if (database().step(db, stmt, true) == SQLITE_DONE) return SQLITE_DONE;
    database().rollbackOperation(db);
    sqlite3_finalize(stmt);
    return 1;
}

// A stepped statement has to be reset before it takes new bindings; SQLite refuses to bind to it
// otherwise.
int SQLiteDAO::execReset(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    return sqlite3_reset(stmt) == SQLITE_OK ? 0 : 1;
}

// A reset keeps the old bindings, so they are set back to NULL separately and no value of one row
// can carry over into the next.
int SQLiteDAO::execClear(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    return sqlite3_clear_bindings(stmt) == SQLITE_OK ? 0 : 1;
}

// On success the statement stays alive and still belongs to the caller's Operation; on failure it
// is finalized here, as in execSQL.
int SQLiteDAO::execCommit(sqlite3* db, sqlite3_stmt* stmt, char* errMsg) {
    if (database().commitOperation(db) == SQLITE_OK) return 0;
    database().rollbackOperation(db);
    sqlite3_finalize(stmt);
    return 1;
}

// ---------------------------------------------------------------------------------------
// schema

int SQLiteDAO::createTable() {
    Operation op(*this);
    // A table that already exists returns SQLITE_OK just as a new one does. MasterDAO::createTable
    // relies on it: an existing table without rows still gets its first row.
    if (!op.ok() || columnNames.empty() || isExistTable(op.db())) return op.code();
    std::string sql = "CREATE TABLE " + tableName + " ( " + columnNames[0] + " " + columnTypes[0] + " ";
    // The loop stops at the shorter list, so a column without a type is left out of the table.
    for (size_t i = 1; i < columnNames.size() && i < columnTypes.size(); ++i) {
        sql += ", " + columnNames[i] + " " + columnTypes[i];
    }
    sql += ");";
    return database().run(op.db(), sql, true);
}

int SQLiteDAO::dropTable() {
    {
        // The inner block ends this operation before reloadRows() starts its own. With the table
        // gone, that reload cannot prepare its query and leaves an empty copy that is not marked
        // stale.
        Operation op(*this);
        if (!op.ok()) return 1;
        if (isExistTable(op.db())) {
            const int rc = database().run(op.db(), "DROP TABLE " + tableName + " ", true);
            if (rc != SQLITE_OK) return rc;
        }
    }
    reloadRows();
    return 0;
}

// ---------------------------------------------------------------------------------------
// reads from the file

int SQLiteDAO::countBy(const std::string& sql) {
    Operation op(*this);
    // -1 means the database could not be opened, which differs from 0 for no rows.
    // MasterDAO::createTable tests for "not 0", so it writes no first rows when the open failed.
    if (!op.ok()) return -1;
    // A missing table cannot be prepared: that counts as no rows.
    if (op.prepare(sql) != SQLITE_OK || op.step(false) != SQLITE_ROW) return 0;
    return sqlite3_column_int(op.statement(), 0);
}

int SQLiteDAO::countAllDBData() { return countBy("select count(id) from " + tableName); }

int SQLiteDAO::countDataBySentence(std::string where) {
    return countBy("select count(id) from " + tableName + " where " + where);
}

// Every row a query gives, each value as text; empty when the open or the prepare fails (a
// missing table). *interrupted: the rows could not be read to the end (the file could not be
// opened, or the statement was refused), so what came is not the table.
std::vector<Row> SQLiteDAO::queryRows(const std::string& sql, bool* interrupted) {
    std::vector<Row> found;
    Operation op(*this);
    // Set before the prepare, so a table that does not exist counts as empty and complete, while a
    // failed open counts as interrupted.
    if (interrupted) *interrupted = !op.ok();
    if (op.prepare(sql) != SQLITE_OK) return found;
    sqlite3_stmt* stmt = op.statement();
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = op.step(false)) == SQLITE_ROW) {
        Row row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(columnText(stmt, c));
        found.push_back(std::move(row));
    }
    // The loop ends on anything but a row; SQLITE_DONE alone means the last row was reached. The
    // rows read before an error are still returned.
    if (interrupted) *interrupted = rc != SQLITE_DONE;
    return found;
}

void SQLiteDAO::reloadRows() {
    bool interrupted = false;
    rows = queryRows("select * from " + tableName, &interrupted);
    loaded_ = true;
    // A read refused inside a unit that can no longer commit (a full disk) is tried again at
    // the next read, so the copy never keeps an empty table the file does not hold.
    stale_ = interrupted;
    // Taken after the read, so the copy counts as current until the next rollback. A new
    // generation is given even when the reloaded rows equal the old ones.
    seenRollbacks_ = database().rollbackCount();
    generation_ = nextGeneration();
}

// Reads the file even when the copy is current, and refreshes the copy on the way.
std::vector<Row> SQLiteDAO::getAllDBData() {
    reloadRows();
    return rows;
}

// The rows are joined into one flat list: two rows of three columns give six values, the second
// row starting at index 3.
std::vector<std::string> SQLiteDAO::getDataBySentence(std::string where) {
    std::vector<std::string> values;
    for (Row& row : queryRows("select * from " + tableName + " where " + where)) {
        for (std::string& value : row) values.push_back(std::move(value));
    }
    return values;
}

// ---------------------------------------------------------------------------------------
// reads from the in-memory copy

const std::vector<Row>& SQLiteDAO::cachedRows() {
    // A write sets stale_; a rollback is noticed by its count, for example 3 remembered and 4 now.
    // A copy that is neither loaded nor stale is returned as it stands, without a read. The
    // reference shows later reloads and changes in place, so positions taken from it do not
    // outlast a write.
    if (stale_ || (loaded_ && seenRollbacks_ != database().rollbackCount())) reloadRows();
    return rows;
}

long SQLiteDAO::copyGeneration() {
    // A pending reload is done first, so the number returned belongs to the rows a reader gets
    // next.
    cachedRows();
    return generation_;
}

// Tells whether the copy may be edited in place. Unlike cachedRows() it does not reload: a copy
// that is behind is simply left to markWritten().
bool SQLiteDAO::copyIsCurrent() const {
    return loaded_ && !stale_ && seenRollbacks_ == database().rollbackCount() && !database().reopensEachOperation();
}

int SQLiteDAO::countAllData() { return static_cast<int>(cachedRows().size()); }

Row SQLiteDAO::getDataById(int id) {
    const auto& all = cachedRows();
    // The id is a position counted from 1, not a search in the id column: 1 gives the first row of
    // the copy. With stored ids 1 and 3, asking for 3 is out of range and gives a row of empty
    // texts, which isMissing() recognizes.
    if (id < 1 || static_cast<size_t>(id) > all.size()) return Row(columnNames.size(), std::string());
    return all[static_cast<size_t>(id - 1)];
}

std::string SQLiteDAO::getOneDataById(int id, std::string column) {
    const auto& all = cachedRows();
    const int at = Name2Num(column);
    // An unknown column, a position outside the copy and a stored empty text all give "", so the
    // result does not tell them apart.
    if (id < 1 || static_cast<size_t>(id) > all.size() || at < 0) return std::string();
    const Row& row = all[static_cast<size_t>(id - 1)];
    return static_cast<size_t>(at) < row.size() ? row[static_cast<size_t>(at)] : std::string();
}

// Positions in the copy of the rows whose every named column holds exactly the given text.
std::vector<int> SQLiteDAO::matchingRows(const std::vector<std::string>& columns, const std::vector<std::string>& values) {
    std::vector<int> matches;
    // Without conditions, or with lists of different lengths, nothing matches; an empty condition
    // does not select the whole table.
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
        // The comparison is between texts, so "01" does not match a stored 1.
        for (size_t i = 0; i < at.size() && same; ++i) same = at[i] < all[r].size() && all[r][at[i]] == values[i];
        if (same) matches.push_back(static_cast<int>(r));
    }
    return matches;
}

Row SQLiteDAO::getDataByCondition(std::vector<std::string> columns, std::vector<std::string> values) {
    const auto matches = matchingRows(columns, values);
    // No match gives a row of one empty text rather than an empty row, so row[0] can be read, and
    // isMissing() is true for it.
    if (matches.empty()) return Row{std::string()};
    return cachedRows()[static_cast<size_t>(matches.front())];
}

std::vector<Row> SQLiteDAO::getMultiDataByCondition(std::vector<std::string> columns, std::vector<std::string> values) {
    std::vector<Row> found;
    const auto matches = matchingRows(columns, values);
    // matchingRows() has just brought the copy up to date and nothing is written in between, so
    // its positions still fit these rows.
    const auto& all = cachedRows();
    for (int r : matches) found.push_back(all[static_cast<size_t>(r)]);
    return found;
}

int SQLiteDAO::countDataByCondition(std::vector<std::string> columns, std::vector<std::string> values) {
    return static_cast<int>(matchingRows(columns, values).size());
}

// Positions follow the declared order while rows come from "select *", so they agree as long as
// the table's columns stand in the declared order. The match is case-sensitive, and -1 must be
// checked before it is used as an index.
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

int SQLiteDAO::intOf(const Row& row, const std::string& column) { return toInt(valueOf(row, column)); }

int SQLiteDAO::toInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// Covers the shapes the lookups return for "not found": no values, one empty text, or empty texts
// throughout. A found row whose first column is empty counts as missing too.
bool SQLiteDAO::isMissing(const Row& row) { return row.empty() || row[0].empty(); }

std::string SQLiteDAO::Num2Name(const int& index) {
    if (index < 0 || static_cast<size_t>(index) >= columnNames.size()) return std::string();
    return columnNames[static_cast<size_t>(index)];
}

std::string SQLiteDAO::getDBPath() { return dbPath; }

// ---------------------------------------------------------------------------------------
// writes

int SQLiteDAO::write(const std::string& sql) {
    int rc;
    {
        // The operation must be over before markWritten(), which may reload at once through an
        // operation of its own.
        Operation op(*this);
        rc = op.ok() ? database().run(op.db(), sql, true) : op.code();
    }
    markWritten();
    return rc;
}

// The copy follows the file: reloaded at the next read (at once in the literal form).
void SQLiteDAO::markWritten() {
    // Set even if the copy was never read. A failed write comes here as well, since reloading
    // costs little and the copy then shows whatever the file holds.
    loaded_ = true;
    stale_ = true;
    if (database().reopensEachOperation()) reloadRows();
}

int SQLiteDAO::insertData(std::string columns, std::string values) {
    // Both parts enter the SQL as they stand, so text values need quoteText() first; insertValues
    // and insertBound take values that need no quoting.
    return write("INSERT INTO " + tableName + "( " + columns + " ) VALUES( " + values + " )");
}

int SQLiteDAO::replaceData(std::string columns, std::string values) {
    // REPLACE removes a row that conflicts on a unique key and inserts a new one, so columns not
    // named here fall back to their defaults instead of keeping their old values.
    return write("REPLACE INTO " + tableName + " (" + columns + ") VALUES (" + values + ");");
}

int SQLiteDAO::updateData(std::string set, std::string where) {
    return write("UPDATE " + tableName + "  SET " + set + " WHERE " + where);
}

int SQLiteDAO::deleteData(std::string where) {
    return write("DELETE FROM " + tableName + " WHERE " + where);
}

// One statement with bound values, as one operation; inside a Transaction the prepared statement
// is kept for the next call with the same text.
template <class Bind>
int SQLiteDAO::runBound(const std::string& sql, Bind bind) {
    Operation op(*this);
    // A failed open comes back as this result, so bind is not called without a prepared statement.
    int rc = op.prepareKept(sql);
    if (rc == SQLITE_OK) rc = bind(op.statement());
    if (rc == SQLITE_OK) {
        rc = op.step(true);
        // A finished write is reported as SQLITE_OK, the value that updateBound and deleteBound
        // test before changing the copy.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    return rc;
}

namespace {

// Columns id and name of table t give "INSERT INTO t( id,name ) VALUES( ?,? )", with the
// placeholders in column order.
std::string insertText(const std::string& table, const std::vector<std::string>& columns) {
    std::string sql = "INSERT INTO " + table + "( ";
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? "," : "") + columns[i];
    sql += " ) VALUES( ";
    for (size_t i = 0; i < columns.size(); ++i) sql += i ? ",?" : "?";
    sql += " )";
    return sql;
}

} // namespace

int SQLiteDAO::insertValues(const std::vector<std::string>& columns, const std::vector<std::string>& values) {
    const int rc = runBound(insertText(tableName, columns), [&](sqlite3_stmt* stmt) {
        int bound = SQLITE_OK;
        for (size_t i = 0; bound == SQLITE_OK && i < columns.size(); ++i) {
            const int at = Name2Num(columns[i]);
            static const std::string text(kTextType);   // an unknown column fails at the prepare anyway
            const std::string& type = at >= 0 && static_cast<size_t>(at) < columnTypes.size() ? columnTypes[at] : text;
            // Placeholders are numbered from 1. A value missing at the end is bound as an empty
            // text, which becomes 0 in a numeric column.
            bound = bindByType(stmt, static_cast<int>(i + 1), i < values.size() ? values[i] : std::string(), type);
        }
        return bound;
    });
    markWritten();
    return rc;
}

int SQLiteDAO::insertBound(const std::vector<std::string>& columns, const std::vector<Bound>& values) {
    // Rows of one shape come many at a time (a window each): the text is made once for them.
    if (columns != boundInsertColumns_ || boundInsertTable_ != tableName) {
        boundInsertColumns_ = columns;
        boundInsertTable_ = tableName;
        boundInsertSql_ = insertText(tableName, columns);
    }
    const int rc = runBound(boundInsertSql_, [&](sqlite3_stmt* stmt) {
        int bound = SQLITE_OK;
        for (size_t i = 0; bound == SQLITE_OK && i < columns.size(); ++i) {
            bound = i < values.size() ? bindBound(stmt, static_cast<int>(i + 1), values[i])
                                      : sqlite3_bind_text(stmt, static_cast<int>(i + 1), "", 0, SQLITE_STATIC);
        }
        return bound;
    });
    markWritten();
    return rc;
}

// The rows of the copy whose key column holds the key, for a change made in place; false when
// the key column is not a whole-number column (its text might not match the file's comparison).
bool SQLiteDAO::keyedRows(const std::string& keyColumn, long long key, std::vector<size_t>* found) {
    const int at = Name2Num(keyColumn);
    if (at < 0 || static_cast<size_t>(at) >= columnTypes.size() || !isIntegerType(columnTypes[at])) return false;
    const std::string text = std::to_string(key);
    // Looks at rows directly, without cachedRows(), so the callers check copyIsCurrent() first.
    // SQLite writes a whole number in the same plain decimal form as to_string, which makes
    // comparing texts exact.
    for (size_t r = 0; r < rows.size(); ++r) {
        if (static_cast<size_t>(at) < rows[r].size() && rows[r][at] == text) found->push_back(r);
    }
    return true;
}

int SQLiteDAO::updateBound(const Assignments& set, const std::string& keyColumn, long long key) {
    std::string sql = "UPDATE " + tableName + "  SET ";
    // Setting a and b by key id gives "SET a = ?, b = ? WHERE id = ?": the values take
    // placeholders 1 and 2, the key takes 3.
    for (size_t i = 0; i < set.size(); ++i) sql += (i ? ", " : "") + set[i].first + " = ?";
    sql += " WHERE " + keyColumn + " = ?";
    const int rc = runBound(sql, [&](sqlite3_stmt* stmt) {
        for (size_t i = 0; i < set.size(); ++i) {
            if (const int bound = bindBound(stmt, static_cast<int>(i + 1), set[i].second)) return bound;
        }
        return sqlite3_bind_int64(stmt, static_cast<int>(set.size() + 1), key);
    });

    // The copy takes the new values itself, or is reloaded as after any other write.
    std::vector<std::pair<size_t, std::string>> values;
    // Asked after the statement has run, so a rollback it caused also rules out the change in
    // place.
    bool inPlace = rc == SQLITE_OK && copyIsCurrent();
    for (size_t i = 0; inPlace && i < set.size(); ++i) {
        const int at = Name2Num(set[i].first);
        std::string text;
        inPlace = at >= 0 && static_cast<size_t>(at) < columnTypes.size() && storedText(set[i].second, columnTypes[at], &text);
        if (inPlace) values.emplace_back(static_cast<size_t>(at), std::move(text));
    }
    std::vector<size_t> changed;
    // The rows are found while they still hold their old texts, so this also works when the update
    // changes the key column. All checks finish before the first row is touched, so the copy is
    // not left half changed.
    if (inPlace) inPlace = keyedRows(keyColumn, key, &changed);
    if (!inPlace) {
        markWritten();
        return rc;
    }
    for (size_t r : changed) {
        for (const auto& [at, text] : values) {
            if (at < rows[r].size()) rows[r][at] = text;
        }
    }
    // Readers that compare copyGeneration() learn of the change through the new number, as they
    // would after a reload.
    generation_ = nextGeneration();
    return rc;
}

int SQLiteDAO::deleteBound(const std::string& keyColumn, long long key) {
    const int rc = runBound("DELETE FROM " + tableName + " WHERE " + keyColumn + " = ?",
                            [&](sqlite3_stmt* stmt) { return sqlite3_bind_int64(stmt, 1, key); });
    std::vector<size_t> gone;
    // The order matters: the rows are searched only once the delete has succeeded and the copy is
    // known to be current.
    if (rc != SQLITE_OK || !copyIsCurrent() || !keyedRows(keyColumn, key, &gone)) {
        markWritten();
        return rc;
    }
    // Erased from the back, because an erase shifts the rows behind it: with positions 1 and 3,
    // removing 1 first would move row 3 to position 2.
    for (auto r = gone.rbegin(); r != gone.rend(); ++r) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*r));
    generation_ = nextGeneration();
    return rc;
}

// ---------------------------------------------------------------------------------------
// bulk load

void SQLiteDAO::setRows(std::vector<Row> newRows) {
    // Replaces the copy alone; insertParseData() writes it to the file. Until then reads see the
    // new rows, and a change in the rollback count makes the next read fetch the file's rows
    // again.
    rows = std::move(newRows);
    loaded_ = true;
    stale_ = false;
    seenRollbacks_ = database().rollbackCount();
    generation_ = nextGeneration();
}

// Whatever way it ends, the operation's end finalizes the statement and rolls back a BEGIN that
// was not committed.
int SQLiteDAO::insertParseData() {
    Operation op(*this);
    // One unit around the whole load: either all rows are stored or none. Nothing is deleted
    // first, so the rows are added to those the table already holds.
    if (!op.ok() || database().beginOperation(op.db()) != SQLITE_OK) return 1;
    std::string sql = "INSERT INTO " + tableName + " (";
    for (size_t i = 0; i < columnNames.size(); ++i) sql += (i ? "," : "") + columnNames[i];
    sql += ") VALUES (";
    for (size_t i = 0; i < columnNames.size(); ++i) sql += i ? ",?" : "?";
    sql += ");";
    if (op.prepare(sql) != SQLITE_OK) return 1;

    sqlite3* db = op.db();
    sqlite3_stmt* stmt = op.statement();
    for (const Row& row : rows) {
        for (size_t k = 1; k <= columnNames.size(); ++k) {
            // A short row is filled up with empty texts and values beyond the declared columns are
            // ignored, so a row of unexpected length does not stop the load.
            const std::string value = k - 1 < row.size() ? row[k - 1] : std::string();
            const std::string type = k - 1 < columnTypes.size() ? columnTypes[k - 1] : std::string();
            bindByType(stmt, static_cast<int>(k), value, type);
        }
        if (execSQL(db, stmt, nullptr) == 1) {   // rolled back and finalized
            op.statementEnded();
            return 1;
        }
        // Here the statement is still alive, so statementEnded() is not called and op does the
        // cleaning up.
        if (execReset(db, stmt, nullptr) == 1 || execClear(db, stmt, nullptr) == 1) return 1;
    }
    if (execCommit(db, stmt, nullptr) == 1) {   // rolled back and finalized
        op.statementEnded();
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------

std::string SQLiteDAO::quoteText(const std::string& text) {
    // The result includes the outer quotes: it's becomes 'it''s', ready to be placed in a SET or
    // VALUES text.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    quoted += "'";
    return quoted;
}

void SQLiteDAO::declare(const TableDefinition& table) {
    tableName = table.name;
    // Clearing first lets a repeated call replace the declaration instead of doubling it. Names
    // and types are added in pairs, so one index serves both lists.
    columnNames.clear();
    columnTypes.clear();
    for (const TableColumn& column : table) {
        columnNames.push_back(column.name);
        columnTypes.push_back(column.type());
    }
}
