/*
 * Compares the version stored in the game data file with the version of the last upgrade step and,
 * when the file is behind, runs the missing steps and writes the new number in one outer
 * transaction. Reading comes first, in an operation of its own, so a current or newer file is
 * answered before a transaction begins. Each step then runs in a nested transaction, and an early
 * return undoes the work through the destructors. Failures come back as a result carrying the
 * database's code and a sentence.
 */
#include "data/StoreUpgrade.h"

#include "base/Settings.h"
#include "data/Database.h"
#include "data/Transaction.h"
#include "data/UpgradeSteps.h"

#include <sqlite3.h>

namespace {

// One operation on the store's connection: opened here, ended (what it left open rolled back)
// when it goes.
class Connection {
public:
    // The destructor ends the operation whatever code the open gave, so an early return needs no
    // cleanup; a copy would end it twice, hence none is allowed.
    Connection() {
        Database& database = Database::getInstance();
        code_ = database.open(database.file(), Settings::getInstance().databaseKey(), &db_);
    }
    ~Connection() { Database::getInstance().endOperation(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int code() const { return code_; }
    sqlite3* db() const { return db_; }

    // The first column of the first row of a query that writes nothing; -1 when it fails.
    long long number(const char* sql) const {
        // -1 can stand for failure because a table count is never negative; run() also refuses a
        // negative user_version this way.
        sqlite3_stmt* statement = nullptr;
        long long value = -1;
        if (Database::getInstance().prepare(db_, sql, &statement) == SQLITE_OK &&
            Database::getInstance().step(db_, statement, false) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        Database::getInstance().release(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    int code_ = 0;
};

// `to` equals `from` because nothing of the upgrade landed.
StoreUpgrade::Result failed(int from, int code, const std::string& message) {
    StoreUpgrade::Result result;
    result.outcome = StoreUpgrade::Result::Outcome::kFailed;
    result.from = from;
    result.to = from;
    result.code = code;
    result.message = message;
    return result;
}

} // namespace

// Gives the raw number: a first-release file reads 0 here, while run() reports it as version 1.
int StoreUpgrade::fileVersion() {
    Connection connection;
    if (connection.code() != 0) return -1;
    return static_cast<int>(connection.number("PRAGMA user_version;"));
}

StoreUpgrade::Result StoreUpgrade::run() { return run(UpgradeSteps::all()); }

StoreUpgrade::Result StoreUpgrade::run(const std::vector<UpgradeStep>& steps) {
    // The list must be in ascending order of version: its last element sets the target, and the
    // steps run in list order.
    const int target = steps.empty() ? 1 : steps.back().version;
    Result result;
    int stored = 0;
    long long tables = 0;
    {
        Connection connection;
        if (connection.code() != 0) {
            // The 0 here means the version was not read, not that the file is new.
            return failed(0, connection.code(), "the game data could not be opened to read its version");
        }
        stored = static_cast<int>(connection.number("PRAGMA user_version;"));
        tables = connection.number("SELECT count(*) FROM sqlite_master WHERE type = 'table';");
        if (stored < 0 || tables < 0) return failed(0, SQLITE_ERROR, "the version of the game data could not be read");
    }
    // With steps up to version 3, a stored 0 and 12 tables give 1, so steps 2 and 3 run; a stored
    // 0 without tables gives 0; a stored 2 stays 2.
    result.from = stored != 0 ? stored : (tables > 0 ? 1 : 0);
    result.to = result.from;

    if (result.from > target) {
        result.outcome = Result::Outcome::kNewerFile;
        result.message = "the game data was written by a newer version of the game (data version " +
                         std::to_string(result.from) + ", this game reads up to " + std::to_string(target) +
                         "); it was left as it is";
        return result;
    }
    // Both tests are needed: with a target of 1, a first-release file has from 1 but stored 0, and
    // goes on to be marked.
    if (result.from == target && stored == target) return result;   // current: not a byte written

    // Declared before the connection and the savepoints, so it is destroyed last: on an early
    // return the inner levels end first, then this one rolls back the whole upgrade.
    Transaction upgrade;
    if (upgrade.status() != 0) return failed(result.from, upgrade.status(), "the game data could not be upgraded");
    Connection connection;
    if (connection.code() != 0) return failed(result.from, connection.code(), "the game data could not be upgraded");
    Database& database = Database::getInstance();
    if (result.from != 0) {   // a new file has every table made at this version: no step to run
        for (const UpgradeStep& step : steps) {
            if (step.version <= result.from) continue;
            Transaction savepoint;
            for (const std::string& statement : step.statements) {
                if (const int rc = database.run(connection.db(), statement, true); rc != SQLITE_OK) {
                    return failed(result.from, rc,
                                  "the upgrade of the game data to version " + std::to_string(step.version) + " (" +
                                      step.what + ") failed: " + sqlite3_errstr(rc) + "; the file was left as it was");
                }
            }
            if (const int rc = savepoint.commit(); rc != 0) {
                return failed(result.from, rc, "the upgrade of the game data to version " + std::to_string(step.version) +
                                                   " failed; the file was left as it was");
            }
        }
    }
    const std::string mark = "PRAGMA user_version = " + std::to_string(target) + ";";
    if (const int rc = database.run(connection.db(), mark, true); rc != SQLITE_OK) {
        return failed(result.from, rc, std::string("the game data could not be upgraded: ") + sqlite3_errstr(rc) +
                                           "; the file was left as it was");
    }
    if (const int rc = upgrade.commit(); rc != 0) {
        return failed(result.from, rc, std::string("the upgrade of the game data could not be written: ") + sqlite3_errstr(rc) +
                                           "; the file was left as it was");
    }
    result.outcome = result.from == 0 ? Result::Outcome::kCurrent : Result::Outcome::kUpgraded;
    result.to = target;
    return result;
}
