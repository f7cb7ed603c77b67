#pragma once
// The game database file and the one keyed connection the process keeps to it.
//
// Deriving the key from the passphrase takes tens of milliseconds, so the connection is opened
// and keyed once and handed to every table operation. Each operation still behaves as if it had
// opened a connection of its own: whatever transaction level it opened and did not finish is
// rolled back when it ends (`endOperation`), and no statement outlives it.
//
// Transactions nest. The first level is "BEGIN;"/"COMMIT;"/"ROLLBACK;"; a level opened while one
// is open is a savepoint, so an operation's own BEGIN/COMMIT (the bulk load) or its ROLLBACK
// after a failed step acts on its part of the work only and joins the enclosing Transaction.
// When SQLite gives up a whole transaction by itself (a full disk), every statement is refused
// until the outermost level has ended, so a half-written change is never committed. A level in
// which a write failed refuses to commit: it rolls back and its enclosing level is refused too,
// unless the level was rolled back to its savepoint on purpose (an expected failure).
//
// A file that cannot be read with the key, or is damaged, is never written: opening reports it
// once (`status`, `statusText`) and every later operation gets the same code.
//
// The file is the one the data folder's open chose (simulation/DataFolder.h): `useFile` closes
// the connection to the file before and names the next, and `connect` opens and keys it.
//
// Work that writes many rows of one shape (the planning run) would spend most of its time
// compiling the same INSERT again for every row, so inside a Transaction a prepared statement is
// kept for the rest of that scope and handed out again for the same text; it is finalized when
// the scope ends, however it ends. Outside a scope every statement belongs to its operation alone.

#include <sqlite3.h>
#include <string>
#include <vector>

class Database {
public:
    static Database& getInstance();

    // Another process reading the file (a backup, a look with the sqlite shell) holds a lock for a
    // moment; a save waits that long for it before it fails. Short enough that the frame loop
    // never visibly stalls, long enough for a reader's quick look.
    static constexpr int kBusyTimeoutMs = 200;

    // --- the file (chosen once per open of the data folder) ---
    void useFile(const std::string& path);   // closes the kept connection and forgets its state; path is the file from now on
    std::string file() const;                // that file; with none given (""), the one the settings name
    int connect(const std::string& key);     // opens and keys file() now: 0, or why it cannot be used (as status())

    // --- one operation's connection ---
    int open(const std::string& path, const std::string& key, sqlite3** db);  // 0 and the keyed connection, or why not
    void endOperation(sqlite3* db);   // rolls back the levels the operation left open (the literal form closes)

    // --- statements, counted as writes for the crash hook when they change the file ---
    int run(sqlite3* db, const std::string& sql, bool write);   // sqlite3_exec of one text; its result code
    int step(sqlite3* db, sqlite3_stmt* statement, bool write); // one sqlite3_step; its result code
    int prepare(sqlite3* db, const std::string& sql, sqlite3_stmt** statement);  // the scope's statement for sql, or a new one
    void release(sqlite3_stmt* statement);  // after use: a kept statement is reset and cleared, any other finalized

    // --- an operation's own transaction statements ---
    int beginOperation(sqlite3* db);     // "BEGIN;" at the first level, else a savepoint
    int commitOperation(sqlite3* db);    // "COMMIT;" or releases the operation's savepoint
    int rollbackOperation(sqlite3* db);  // "ROLLBACK;" or rolls back to the operation's savepoint

    // --- Transaction scopes (see Transaction.h) ---
    struct Level {
        bool scope;        // a Transaction's level (else an operation's own BEGIN)
        long id;
        bool outermost;    // BEGIN rather than a savepoint
        int failure = 0;   // the code of the first write that failed inside it: it cannot commit
    };
    Level beginScope(sqlite3* db, int* code);  // opens a level for a scope; *code 0 on success
    int commitScope(const Level& level); // 0 when committed (released); else the code (a write inside failed: rolled back)
    void rollbackScope(const Level& level);
    bool inTransaction() const;          // a level is open
    bool isOpen(long id) const;          // the level of that id is still open

    // --- state ---
    int status() const;                  // 0, or the code of why the file cannot be used
    const std::string& statusText() const;  // a sentence for the start-up screen; empty when fine
    long rollbackCount() const;          // grows at every rollback; caches reload when it changed
    bool reopensEachOperation() const;   // the literal form is in use (benchmark baseline)

    // --- tests and benchmarks ---
    void close();                        // closes the kept connection (no level may be open)
    void setReopenEachOperation(bool literal);  // the literal form: open, key, work, close per operation
    long literalOpens() const;           // connections the literal form opened, each deriving the key from the passphrase

private:
    Database() = default;
    int openKept(const std::string& path, const std::string& key);
    int finishLevel(size_t index, bool commit);
    int execRaw(const char* sql);
    int findLevel(long id) const;
    void noteFailure(sqlite3* db, int code);
    void noteFailedWrite(sqlite3* db, int code);
    bool refused() const;
    bool scopeOpenAbove(size_t index) const;   // a Transaction's level opened after the one at index is still open
    void finalizeKeptFrom(size_t index);   // the statements kept by the levels at index and above
    bool isKept(sqlite3_stmt* statement) const;

    struct KeptStatement { long level; std::string sql; sqlite3_stmt* statement; };

    sqlite3* kept_ = nullptr;
    std::string file_;         // the open's file; empty before the first open
    std::string keptPath_;
    std::vector<Level> levels_;
    std::vector<size_t> operations_;   // per running operation: the levels open when it began
    std::vector<KeptStatement> keptStatements_;   // prepared inside a scope, finalized when it ends
    long nextLevelId_ = 1;
    bool aborted_ = false;     // SQLite dropped the open transaction; refuse until it is ended
    int status_ = 0;
    std::string statusText_;
    long rollbacks_ = 0;
    bool literal_ = false;
    long literalOpens_ = 0;
};
