#include "data/Database.h"

#include "data/CipherRounds.h"
#include "data/CrashHook.h"
#include "base/Settings.h"
#include "data/KeyCache.h"
#include "engine/base/Log.h"
#include "engine/device/SafeFile.h"

#include <filesystem>
#include <unistd.h>

namespace {

std::string describeOpenFailure(int code, const std::string& path) {
    switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return "The game data " + path + " cannot be read with the configured key, or it is damaged. "
               "It was left untouched.";
    case SQLITE_CANTOPEN:
        return "The game data " + path + " cannot be opened: its folder does not exist or cannot be written.";
    default:
        return "The game data " + path + " cannot be used (" + sqlite3_errstr(code) + "). It was left untouched.";
    }
}

} // namespace

Database& Database::getInstance() {
    static Database instance;
    return instance;
}

// ---------------------------------------------------------------------------------------
// the file

void Database::useFile(const std::string& path) {
    close();
    file_ = path;
}

std::string Database::file() const { return file_.empty() ? Settings::getInstance().databasePath() : file_; }

int Database::connect(const std::string& key) {
    sqlite3* db = nullptr;
    const int rc = open(file(), key, &db);
    if (rc == SQLITE_OK) endOperation(db);
    return rc;
}

// ---------------------------------------------------------------------------------------
// connection

int Database::open(const std::string& path, const std::string& key, sqlite3** db) {
    *db = nullptr;
    if (literal_) {
        ++literalOpens_;
        sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(*db, kBusyTimeoutMs);
        return sqlite3_key(*db, key.data(), static_cast<int>(key.size()));
    }
    if (path != keptPath_) {
        if (!levels_.empty()) return SQLITE_MISUSE;   // a transaction belongs to the other file
        close();
    }
    if (key.empty() && !kept_ && status_ == 0) {
        // Never an unkeyed file: without a key the game data would be written in the clear.
        keptPath_ = path;
        status_ = SQLITE_AUTH;
        statusText_ = "No database key is configured and none could be stored.";
    }
    if (!kept_ && status_ == 0) openKept(path, key);
    if (status_ != 0) return status_;
    *db = kept_;
    operations_.push_back(levels_.size());
    return SQLITE_OK;
}

namespace {

// Opens and keys the file, then proves it can be read: the schema with the key, then every
// page. A wrong key or a damaged file fails here, before anything could write to it.
int openAndCheck(const std::string& path, const std::string& key, sqlite3** out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, Database::kBusyTimeoutMs);
    if (rc == SQLITE_OK) rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            const int stepped = sqlite3_step(check);
            const unsigned char* verdict = stepped == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
            if (stepped != SQLITE_ROW) rc = stepped;
            else if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") rc = SQLITE_CORRUPT;
        }
        sqlite3_finalize(check);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    *out = db;
    return rc;
}

bool notWrittenYet(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec || size == 0;
}

} // namespace

// Opens the file once for the process: with the derived key kept from an earlier start when it
// still fits; a file not written yet with a key derived for it now and kept; else with the
// passphrase (and then keeps the derived key for the next start).
int Database::openKept(const std::string& path, const std::string& key) {
    keptPath_ = path;
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // A new file is made owner-only before the database writes it (its journals take its mode).
    const int made = engine::SafeFile::openNew(folder.empty() ? "." : folder.string(),
                                               std::filesystem::path(path).filename().string());
    if (made >= 0) ::close(made);

    sqlite3* db = nullptr;
    int rc = SQLITE_NOTADB;
    const std::string raw = KeyCache::rawKeyFor(path, key);
    if (!raw.empty()) rc = openAndCheck(path, raw, &db);
    if (rc != SQLITE_OK && notWrittenYet(path)) {
        // Nothing written yet (or no file): the new file gets a key derived once here and kept.
        const std::string fresh = KeyCache::keyForNewFile(key);
        if (!fresh.empty()) rc = openAndCheck(path, fresh, &db);
    }
    if (rc != SQLITE_OK) {
        rc = openAndCheck(path, key, &db);
        if (rc == SQLITE_OK) KeyCache::remember(path, key, derivationRounds(db));
    }
    if (rc != SQLITE_OK) {
        status_ = rc;
        statusText_ = describeOpenFailure(rc, path);
        return rc;
    }
    kept_ = db;
    return SQLITE_OK;
}

void Database::endOperation(sqlite3* db) {
    if (!db) return;
    if (literal_) {
        sqlite3_close_v2(db);
        return;
    }
    // What the operation left open ends with it, as if its own connection had been closed; an
    // operation it runs inside of keeps its own levels and statements.
    if (!engine::Log::check(!operations_.empty(), "database", "every operation that ends was opened")) return;
    const size_t atStart = operations_.back();
    operations_.pop_back();
    while (levels_.size() > atStart && !levels_.back().scope) finishLevel(levels_.size() - 1, false);
    if (operations_.empty()) {
        // A scope's kept statements end with the scope, not with this operation.
        sqlite3_stmt* left = sqlite3_next_stmt(db, nullptr);
        while (left) {
            sqlite3_stmt* next = sqlite3_next_stmt(db, left);
            if (!isKept(left)) sqlite3_finalize(left);
            left = next;
        }
    }
    finalizeKeptFrom(levels_.size());   // those of scopes lost with a transaction SQLite gave up
}

void Database::close() {
    if (kept_) {
        if (!levels_.empty()) sqlite3_exec(kept_, "ROLLBACK;", nullptr, nullptr, nullptr);
        while (sqlite3_stmt* left = sqlite3_next_stmt(kept_, nullptr)) sqlite3_finalize(left);
        sqlite3_close_v2(kept_);
    }
    keptStatements_.clear();   // finalized with every other statement of the connection
    kept_ = nullptr;
    keptPath_.clear();
    levels_.clear();
    operations_.clear();
    aborted_ = false;
    status_ = 0;
    statusText_.clear();
}

void Database::setReopenEachOperation(bool literal) {
    close();
    literal_ = literal;
}

// ---------------------------------------------------------------------------------------
// statements

int Database::run(sqlite3* db, const std::string& sql, bool write) {
    if (db == kept_ && refused()) return SQLITE_ABORT;
    if (write) CrashHook::beforeWrite();
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (write) noteFailedWrite(db, rc);
        noteFailure(db, rc);
    }
    return rc;
}

int Database::step(sqlite3* db, sqlite3_stmt* statement, bool write) {
    if (db == kept_ && refused()) return SQLITE_ABORT;
    if (write) CrashHook::beforeWrite();
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        if (write) noteFailedWrite(db, rc);
        noteFailure(db, rc);
    }
    return rc;
}

int Database::prepare(sqlite3* db, const std::string& sql, sqlite3_stmt** statement) {
    *statement = nullptr;
    long scope = 0;
    if (!literal_ && db == kept_) {
        for (const Level& level : levels_) {
            if (level.scope) scope = level.id;   // the innermost scope keeps it
        }
    }
    if (scope != 0) {
        for (const KeptStatement& kept : keptStatements_) {
            if (kept.level == scope && kept.sql == sql) {
                *statement = kept.statement;
                return SQLITE_OK;
            }
        }
    }
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
        return rc;
    }
    if (scope != 0) keptStatements_.push_back(KeptStatement{scope, sql, *statement});
    return SQLITE_OK;
}

// A kept statement leaves no bindings, no pending step and no error behind for its next use.
void Database::release(sqlite3_stmt* statement) {
    if (!statement) return;
    if (!isKept(statement)) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    finalizeKeptFrom(levels_.size());   // its scope may have ended with a transaction SQLite gave up
}

bool Database::isKept(sqlite3_stmt* statement) const {
    for (const KeptStatement& kept : keptStatements_) {
        if (kept.statement == statement) return true;
    }
    return false;
}

void Database::finalizeKeptFrom(size_t index) {
    for (auto it = keptStatements_.begin(); it != keptStatements_.end();) {
        const int at = findLevel(it->level);
        if (at < 0 || static_cast<size_t>(at) >= index) {
            sqlite3_finalize(it->statement);
            it = keptStatements_.erase(it);
        } else {
            ++it;
        }
    }
}

// A write that failed inside a level taints it: the level can then only be rolled back (see
// finishLevel). The innermost level takes the mark, so rolling back to its savepoint on purpose
// (a row that may already be there) leaves the enclosing levels clean.
void Database::noteFailedWrite(sqlite3* db, int code) {
    if (db != kept_ || levels_.empty()) return;
    Level& innermost = levels_.back();
    if (innermost.failure == 0) innermost.failure = code;
}

// SQLite ends the whole transaction by itself on some errors (a full disk, out of memory).
// The levels are then gone; statements are refused until the outermost scope has ended, so the
// rest of a half-done change cannot land in autocommit mode.
void Database::noteFailure(sqlite3* db, int code) {
    if (db != kept_ || levels_.empty() || !sqlite3_get_autocommit(db)) return;
    bool scopeLost = false;
    for (const Level& level : levels_) scopeLost = scopeLost || level.scope;
    // The scopes' statements are ended once they are out of use: one of them may be the statement
    // that just failed, which its operation still releases.
    for (KeptStatement& kept : keptStatements_) kept.level = 0;
    levels_.clear();
    aborted_ = scopeLost;
    ++rollbacks_;
}

bool Database::refused() const { return aborted_; }

int Database::execRaw(const char* sql) { return sqlite3_exec(kept_, sql, nullptr, nullptr, nullptr); }

int Database::findLevel(long id) const {
    for (size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Ends the level at index (the top one): the first level with COMMIT or ROLLBACK, a nested one
// by releasing or rolling back to its savepoint. A level in which a write failed is never
// committed: it is rolled back, the enclosing level is tainted in turn (its unit is not whole
// either), and the failed write's code is returned.
int Database::finishLevel(size_t index, bool commit) {
    const Level level = levels_[index];
    if (commit && level.failure != 0) {
        finishLevel(index, false);
        if (index > 0 && levels_[index - 1].failure == 0) levels_[index - 1].failure = level.failure;
        return level.failure;
    }
    const std::string name = "level" + std::to_string(level.id);
    finalizeKeptFrom(index);   // a failed commit keeps the level; its statements are prepared again if needed
    int rc;
    if (index == 0) {
        if (commit) CrashHook::beforeWrite();
        rc = execRaw(commit ? "COMMIT;" : "ROLLBACK;");
    } else {
        rc = commit ? execRaw(("RELEASE " + name + ";").c_str())
                    : execRaw(("ROLLBACK TO " + name + "; RELEASE " + name + ";").c_str());
    }
    if (commit && rc != SQLITE_OK) {
        noteFailure(kept_, rc);   // a failed COMMIT keeps the level for the rollback that follows
        return rc;
    }
    levels_.resize(index);
    if (!commit) ++rollbacks_;
    return rc;
}

// ---------------------------------------------------------------------------------------
// an operation's own transaction statements

int Database::beginOperation(sqlite3* db) {
    if (literal_ || db != kept_) return sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    if (refused()) return SQLITE_ABORT;
    const long id = nextLevelId_++;
    const int rc = levels_.empty() ? execRaw("BEGIN;") : execRaw(("SAVEPOINT level" + std::to_string(id) + ";").c_str());
    if (rc == SQLITE_OK) levels_.push_back(Level{false, id, levels_.empty()});
    return rc;
}

int Database::commitOperation(sqlite3* db) {
    if (literal_ || db != kept_) {
        CrashHook::beforeWrite();
        return sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    if (levels_.empty()) return execRaw("COMMIT;");          // nothing open: the database says so
    if (levels_.back().scope) return SQLITE_ERROR;           // the open level is not the operation's
    // A write of the operation failed: its ROLLBACK follows, as after a failed COMMIT.
    if (levels_.back().failure != 0) return levels_.back().failure;
    return finishLevel(levels_.size() - 1, true);
}

int Database::rollbackOperation(sqlite3* db) {
    if (literal_ || db != kept_) return sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    if (levels_.empty()) return execRaw("ROLLBACK;");
    if (levels_.back().scope) return SQLITE_ERROR;
    return finishLevel(levels_.size() - 1, false);
}

// ---------------------------------------------------------------------------------------
// scopes

Database::Level Database::beginScope(sqlite3* db, int* code) {
    if (literal_ || db != kept_) {
        *code = SQLITE_OK;   // the literal form has no transaction across operations
        return Level{true, 0, false};
    }
    if (refused()) {
        *code = SQLITE_ABORT;
        return Level{true, 0, false};
    }
    const long id = nextLevelId_++;
    const bool outermost = levels_.empty();
    *code = outermost ? execRaw("BEGIN;") : execRaw(("SAVEPOINT level" + std::to_string(id) + ";").c_str());
    if (*code != SQLITE_OK) return Level{true, 0, false};
    levels_.push_back(Level{true, id, outermost});
    return levels_.back();
}

int Database::commitScope(const Level& level) {
    if (level.id == 0) return literal_ ? SQLITE_OK : SQLITE_ABORT;
    const int index = findLevel(level.id);
    if (index < 0) {
        if (level.outermost) aborted_ = false;
        return SQLITE_ABORT;   // SQLite already gave the transaction up
    }
    engine::Log::check(!scopeOpenAbove(static_cast<size_t>(index)), "database",
                       "a Transaction ends after the Transactions opened inside it");
    while (static_cast<int>(levels_.size()) > index + 1) finishLevel(levels_.size() - 1, false);
    return finishLevel(static_cast<size_t>(index), true);
}

void Database::rollbackScope(const Level& level) {
    if (level.id == 0) return;
    const int index = findLevel(level.id);
    if (index < 0) {
        if (level.outermost) aborted_ = false;
        return;
    }
    engine::Log::check(!scopeOpenAbove(static_cast<size_t>(index)), "database",
                       "a Transaction ends after the Transactions opened inside it");
    while (static_cast<int>(levels_.size()) > index) finishLevel(levels_.size() - 1, false);
    if (level.outermost) aborted_ = false;
}

bool Database::scopeOpenAbove(size_t index) const {
    for (size_t i = index + 1; i < levels_.size(); ++i)
        if (levels_[i].scope) return true;
    return false;
}

bool Database::inTransaction() const { return !levels_.empty(); }
bool Database::isOpen(long id) const { return findLevel(id) >= 0; }
int Database::status() const { return status_; }
const std::string& Database::statusText() const { return statusText_; }
long Database::rollbackCount() const { return rollbacks_; }
bool Database::reopensEachOperation() const { return literal_; }
long Database::literalOpens() const { return literalOpens_; }
