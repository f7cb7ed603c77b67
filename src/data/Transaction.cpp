#include "data/Transaction.h"

#include "base/Settings.h"
#include "data/Database.h"

Transaction::Transaction() {
    Settings& settings = Settings::getInstance();
    Database& database = Database::getInstance();
    sqlite3* db = nullptr;
    status_ = database.open(database.file(), settings.databaseKey(), &db);
    if (status_ == 0) {
        const Database::Level level = database.beginScope(db, &status_);
        id_ = level.id;
        outermost_ = level.outermost;
    }
    // Opening the scope is an operation of its own; the scope stays open after it.
    database.endOperation(db);
}

Transaction::~Transaction() {
    if (!done_ && status_ == 0) Database::getInstance().rollbackScope(Database::Level{true, id_, outermost_});
}

int Transaction::commit() {
    if (status_ != 0) return status_;
    if (done_) return result_;
    const int rc = Database::getInstance().commitScope(Database::Level{true, id_, outermost_});
    // A refused unit is already rolled back; a failed COMMIT leaves its level to the destructor.
    if (rc == 0 || !Database::getInstance().isOpen(id_)) {
        done_ = true;
        result_ = rc;
    }
    return rc;
}

int Transaction::status() const { return status_; }
