#pragma once
// Base of every table accessor: the table's name, columns and SQL types, and an in-memory copy
// of its rows as text. Reads by id and by condition are answered from the copy; writes go to the
// encrypted file (blubby.db in the writable folder) and refresh the copy.
//
// Every operation behaves as if it opened its own connection and closed it again; in fact they
// share the one keyed connection of Database.h, and a write marks the copy stale so the next
// read reloads it (callers cannot tell that from a reload after every write). Work that writes
// several rows together runs inside a Transaction (Transaction.h).
//
// Failures are return values (SQLite result codes, 1, -1 or empty results); nothing is logged.
// Fragments (columns, values, assignments, conditions) are inserted verbatim: build them from
// column names and numbers the program holds, and put any other text through quoteText().

#include "data/Row.h"
#include "data/TableDefinition.h"

#include <sqlite3.h>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class SQLiteDAO {
public:
    // The column types the tables use.
    static constexpr const char* kIdType = TableColumn::kIdType;             // always and only for `id`
    static constexpr const char* kIntegerType = TableColumn::kIntegerType;
    static constexpr const char* kTextType = TableColumn::kTextType;
    static constexpr const char* kRealType = TableColumn::kRealType;         // for loading only

    SQLiteDAO();                                   // dbPath: the file of the data folder open now (Database::file)
    ~SQLiteDAO();
    SQLiteDAO(const SQLiteDAO&) = delete;          // every accessor is one of the live ones moveAllTo reaches
    SQLiteDAO& operator=(const SQLiteDAO&) = delete;

    // The data folder's open (simulation/DataFolder.h): every live accessor's dbPath becomes path
    // and its copy is forgotten (empty until its next read, which comes from the new file).
    static void moveAllTo(const std::string& path);

    // One operation on the file from open to close, with one exit path: the destructor ends the
    // statement it prepared (finalized, or handed back to its Transaction's scope) and then the
    // operation (what it left open is rolled back), however the operation returns.
    //
    //     Operation op(*this);
    //     if (!op.ok()) return op.code();
    //     if (op.prepare(sql) != SQLITE_OK) return 0;
    //     while (op.step() == SQLITE_ROW) ...
    class Operation {
    public:
        explicit Operation(SQLiteDAO& dao);        // opens the connection: code() says whether that worked
        ~Operation();                              // the statement ends, then the operation
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

        int code() const;                          // the open's code; 0 when usable
        bool ok() const;                           // code() == 0
        sqlite3* db() const;                       // the connection (null when the open failed)
        int prepare(const std::string& sql);       // the operation's own statement: its code
        int prepareKept(const std::string& sql);   // the same, kept by the enclosing Transaction for its scope
        sqlite3_stmt* statement() const;           // the prepared statement, or null
        int step(bool write);                      // one step of it: the database's code
        void statementEnded();                     // it was finalized already (execSQL, execCommit on failure)

    private:
        void endStatement();
        sqlite3* db_ = nullptr;
        sqlite3_stmt* statement_ = nullptr;
        int code_ = 0;
    };

    // --- statement operations (each takes the connection of the running operation) ---
    int SQLiteOpen(sqlite3** db);                  // the keyed connection; 0 when usable, else why not
    void SQLiteClose(sqlite3* db);                 // ends the operation: what it left open is rolled back
    bool isExistTable(sqlite3* db);                // the table is in the schema
    int execSQL(sqlite3* db, sqlite3_stmt* stmt, char* errMsg);     // one step: 101 done; else ROLLBACK, finalize, 1
    int execReset(sqlite3* db, sqlite3_stmt* stmt, char* errMsg);   // 0, or 1 when the reset failed
    int execClear(sqlite3* db, sqlite3_stmt* stmt, char* errMsg);   // 0, or 1 when clearing the bindings failed
    int execCommit(sqlite3* db, sqlite3_stmt* stmt, char* errMsg);  // COMMIT: 0; else ROLLBACK, finalize, 1

    // --- schema ---
    int createTable();                             // creates the table when missing: 0 or the database's code
    int dropTable();                               // drops it when present; 0, 1 when the open fails, or the code

    // --- reads answered from the file ---
    int countAllDBData();                          // rows in the table; 0 when missing, -1 when the open fails
    int countDataBySentence(std::string where);    // rows matching where; same results
    std::vector<Row> getAllDBData();               // reloads the copy from the file and returns it
    std::vector<std::string> getDataBySentence(std::string where);  // matching rows, flattened value by value

    // --- reads answered from the in-memory copy ---
    // The whole copy in id order. The next read after a write replaces it: take a copy to loop over while writing.
    const std::vector<Row>& cachedRows();
    int countAllData();                            // rows in the copy
    Row getDataById(int id);                       // the row at position id-1; a row of empty texts when out of range
    std::string getOneDataById(int id, std::string column);         // one value of it; "" when out of range or unknown
    Row getDataByCondition(std::vector<std::string> columns, std::vector<std::string> values);  // first match, or {""}
    std::vector<Row> getMultiDataByCondition(std::vector<std::string> columns, std::vector<std::string> values);  // every match
    int countDataByCondition(std::vector<std::string> columns, std::vector<std::string> values);  // matches
    int Name2Num(const std::string& name);         // position of the column, or -1
    std::string valueOf(const Row& row, const std::string& column);  // the row's value of column; "" when absent
    int intOf(const Row& row, const std::string& column);            // the same read as a base-10 integer (0 when absent)
    static int toInt(const std::string& text);     // a value as a base-10 integer: its leading digits, 0 when none
    static bool isMissing(const Row& row);         // the row a read gives when nothing matched (its id is empty)
    std::string Num2Name(const int& index);        // name of the column at index; "" when out of range
    std::string getDBPath();                       // dbPath

    // --- writes: one statement each; the database's code, 0 for success ---
    int insertData(std::string columns, std::string values);   // INSERT INTO t( columns ) VALUES( values )
    int replaceData(std::string columns, std::string values);  // REPLACE INTO t (columns) VALUES (values);
    int updateData(std::string set, std::string where);        // UPDATE t  SET set WHERE where
    int deleteData(std::string where);                         // DELETE FROM t WHERE where
    // INSERT INTO t( columns ) VALUES( ?,... ) with each value bound by its column's type, as the bulk
    // load binds; inside a Transaction the prepared statement serves every later row of the scope.
    int insertValues(const std::vector<std::string>& columns, const std::vector<std::string>& values);

    // --- writes of values the program made itself, bound instead of written into the text ---
    // A value as it would stand in the statement: a whole number, or a text in single quotes.
    using Bound = std::variant<long long, std::string>;
    using Assignments = std::vector<std::pair<std::string, Bound>>;
    // The same rows as insertValues, each value bound as it is (no conversion by the column's type).
    int insertBound(const std::vector<std::string>& columns, const std::vector<Bound>& values);
    // UPDATE t  SET a = ?, b = ? WHERE key = ?: the change updateData("a = 1, b = '0,0'", "key = 3") makes.
    // The copy's matching rows take the values at once, where the file gives back exactly that text
    // (numbers, and texts that cannot pass for one); otherwise the copy is reloaded as after any write.
    int updateBound(const Assignments& set, const std::string& keyColumn, long long key);
    // DELETE FROM t WHERE key = ?: what deleteData("key = 3") removes; the copy drops those rows too.
    int deleteBound(const std::string& keyColumn, long long key);
    // Changes whenever what the copy holds may have changed: a reader that derives values from the
    // copy keeps them while this stays the same.
    long copyGeneration();

    // --- bulk load ---
    void setRows(std::vector<Row> newRows);        // replaces the copy (the import, before insertParseData)
    int insertParseData();                         // inserts every row of the copy in one transaction: 0, or 1

    // --- text values ---
    static std::string quoteText(const std::string& text);     // 'text' with every ' doubled, safe in a fragment

    // The table as the derived accessor declares it in initParam(), from its definition (GameTables.h).
    void declare(const TableDefinition& table);    // sets tableName, columnNames and columnTypes; creates nothing
    std::string dbPath;                            // writable folder + "/blubby.db"
    std::string tableName;
    std::vector<std::string> columnNames;          // element 0 is always "id"
    std::vector<std::string> columnTypes;          // "INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL", "REAL NOT NULL"

private:
    std::vector<int> matchingRows(const std::vector<std::string>& columns, const std::vector<std::string>& values);
    int write(const std::string& sql);
    void markWritten();
    int countBy(const std::string& sql);
    std::vector<Row> queryRows(const std::string& sql, bool* interrupted = nullptr);
    void reloadRows();
    bool copyIsCurrent() const;
    bool keyedRows(const std::string& keyColumn, long long key, std::vector<size_t>* found);
    template <class Bind> int runBound(const std::string& sql, Bind bind);

    std::vector<Row> rows;
    bool loaded_ = false;      // the copy has been read from the file at least once
    bool stale_ = false;       // a write changed the file since the copy was read
    long seenRollbacks_ = 0;   // a rollback anywhere may have undone what the copy holds
    long generation_ = 0;      // grows whenever the copy is replaced or changed in place
    std::vector<std::string> boundInsertColumns_;   // the last insertBound's columns, table and text
    std::string boundInsertTable_;
    std::string boundInsertSql_;
};
