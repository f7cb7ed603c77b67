// The table layer on a real SQLCipher file: statement texts, result codes, the in-memory copy
// and the bulk load.

#include "data/SQLiteDAO.h"
#include "data/Transaction.h"
#include "support/GameStore.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A five-column table like the game's, on a fresh store.
class SQLiteDAOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names and types are matched by position, and the values of a row follow the same order.
        // They must be set before createTable, which builds its statement from them.
        dao.tableName = "sample";
        dao.columnNames = {"id", "name", "amount", "note", "kind"};
        dao.columnTypes = {SQLiteDAO::kIdType, SQLiteDAO::kTextType, SQLiteDAO::kIntegerType,
                           SQLiteDAO::kTextType, SQLiteDAO::kIntegerType};
        // The store is not started here: constructing it already points the settings at its own
        // folder, so this table is made without the game's own tables.
        ASSERT_EQ(dao.createTable(), 0);
    }
    // Two rows share kind 5 and one has kind 7, so reads by kind can tell a single match from
    // several.
    void fill() {
        ASSERT_EQ(dao.insertData("id,name,amount,note,kind", "1,'shell',600,'a',5"), 0);
        ASSERT_EQ(dao.insertData("id,name,amount,note,kind", "2,'gold',60,'b',5"), 0);
        ASSERT_EQ(dao.insertData("id,name,amount,note,kind", "3,'food',1,'c',7"), 0);
    }
    // Declared before the accessor, so it is destroyed after it and the folder outlasts the object
    // that works in it.
    testsupport::GameStore store;
    SQLiteDAO dao;
};

TEST_F(SQLiteDAOTest, CreateStatementIsBuiltFromTheColumns) {
    EXPECT_EQ(store.value("select sql from sqlite_master where name='sample'"),
              "CREATE TABLE sample ( id INTEGER PRIMARY KEY NOT NULL , name TEXT NOT NULL, amount INTEGER NOT NULL, "
              "note TEXT NOT NULL, kind INTEGER NOT NULL)");
    // A single column is the edge case of joining the column texts: no comma may follow it.
    SQLiteDAO one;
    one.tableName = "single";
    one.columnNames = {"id"};
    one.columnTypes = {SQLiteDAO::kIdType};
    EXPECT_EQ(one.createTable(), 0);
    EXPECT_EQ(store.value("select sql from sqlite_master where name='single'"),
              "CREATE TABLE single ( id INTEGER PRIMARY KEY NOT NULL )");
    EXPECT_EQ(one.createTable(), 0) << "an existing table is left alone";
}

TEST_F(SQLiteDAOTest, WritesReachTheFileAndTheCopyFollows) {
    fill();
    EXPECT_EQ(dao.getOneDataById(1, "amount"), "600");
    EXPECT_EQ(dao.updateData("amount = 480", "id = 1"), 0);
    EXPECT_EQ(dao.getOneDataById(1, "amount"), "480");
    EXPECT_EQ(store.value("select amount from sample where id = 1"), "480");
    // Replacing an id that exists overwrites its row instead of adding one, so the three rows stay
    // three until the delete below leaves two.
    EXPECT_EQ(dao.replaceData("id,name,amount,note,kind", "2,'gold',70,'b',5"), 0);
    EXPECT_EQ(dao.getOneDataById(2, "amount"), "70");
    EXPECT_EQ(dao.deleteData("id = 3"), 0);
    EXPECT_EQ(dao.countAllData(), 2);
    EXPECT_EQ(dao.countAllDBData(), 2);
    EXPECT_EQ(store.value("select count(*) from sample"), "2");
}

TEST_F(SQLiteDAOTest, DuplicateIdFailsAndKeepsTheOldRow) {
    fill();
    EXPECT_EQ(dao.insertData("id,name,amount,note,kind", "1,'other',1,'x',0"), SQLITE_CONSTRAINT);
    EXPECT_EQ(dao.getOneDataById(1, "name"), "shell");
    EXPECT_EQ(store.value("select name from sample where id = 1"), "shell");
}

// Walks the connection's list of prepared statements that have not been finalized; passing null
// asks for the first one. A count above 0 after an operation means a statement was left open.
int statementsOn(sqlite3* db) {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++count;
    return count;
}

// Opens and closes only to learn the handle. Callers go on using it after SQLiteClose, so this
// relies on the close ending the operation and not the shared connection.
sqlite3* connection(SQLiteDAO& dao) {
    sqlite3* db = nullptr;
    dao.SQLiteOpen(&db);
    dao.SQLiteClose(db);
    return db;
}

// A row inserted with bound values is the row the literal insert stores, to the value's type, and
// fails with the same code.
TEST_F(SQLiteDAOTest, BoundInsertStoresWhatTheLiteralInsertStores) {
    const std::vector<std::string> columns = {"id", "name", "amount", "note", "kind"};
    // Row 1 is the yardstick for row 2. The doubled quote in the literal is one quote in the bound
    // text, and the column types turn the bare number for note into text and the bound text 600
    // into an integer, so typeof must agree too.
    EXPECT_EQ(dao.insertData("id,name,amount,note,kind", "1,'it''s',600,1767227100,5"), 0);
    EXPECT_EQ(dao.insertValues(columns, {"2", "it's", "600", "1767227100", "5"}), 0);
    const std::string stored = "select name, typeof(name), amount, typeof(amount), note, typeof(note) from sample where id = ";
    EXPECT_EQ(store.query(stored + "2"), store.query(stored + "1"));
    EXPECT_EQ(dao.getOneDataById(2, "note"), "1767227100") << "the copy follows";

    EXPECT_EQ(dao.insertValues(columns, {"1", "other", "1", "x", "0"}), SQLITE_CONSTRAINT);
    EXPECT_EQ(dao.getOneDataById(1, "name"), "it's");
    // An unknown column fails when the statement is prepared, before any value is bound, hence the
    // general error and not a constraint.
    EXPECT_EQ(dao.insertValues({"id", "missing"}, {"3", "x"}), SQLITE_ERROR);
    EXPECT_EQ(statementsOn(connection(dao)), 0) << "outside a Transaction the statement ends with its insert";
}

// Inside a Transaction the insert's statement serves every row and ends with the scope, however
// the scope ends; a failed row leaves nothing behind for the next.
TEST_F(SQLiteDAOTest, BoundInsertKeepsItsStatementForTheTransaction) {
    const std::vector<std::string> columns = {"id", "name", "amount", "note", "kind"};
    {
        Transaction t;
        EXPECT_EQ(dao.insertValues(columns, {"1", "a", "1", "b", "1"}), 0);
        {
            Transaction expected;   // a duplicate key on a savepoint of its own leaves the unit clean
            EXPECT_EQ(dao.insertValues(columns, {"1", "duplicate", "1", "b", "1"}), SQLITE_CONSTRAINT);
        }
        // The same column list reuses the statement that has just failed, so it must have been
        // reset and its old values replaced. The count of 1 below shows that no second statement
        // was prepared.
        EXPECT_EQ(dao.insertValues(columns, {"2", "c", "2", "d", "2"}), 0);
        EXPECT_EQ(statementsOn(connection(dao)), 1);
        EXPECT_EQ(t.commit(), 0);
    }
    EXPECT_EQ(statementsOn(connection(dao)), 0);
    {
        // This scope ends without a commit, so row 3 is rolled back and is missing from the final
        // query.
        Transaction t;
        EXPECT_EQ(dao.insertValues(columns, {"3", "e", "3", "f", "3"}), 0);
    }
    EXPECT_EQ(statementsOn(connection(dao)), 0) << "a rolled back scope ends its statements too";
    EXPECT_EQ(store.query("select id, name from sample order by id"),
              (std::vector<std::vector<std::string>>{{"1", "a"}, {"2", "c"}}));
}

// Bound updates and deletes change the copy in place; whatever the value and column, the copy
// must then be what a full reload of the file gives, also after the change is rolled back.
TEST_F(SQLiteDAOTest, BoundWritesLeaveTheCopyAsAReloadWould) {
    fill();
    SQLiteDAO reader;   // a second accessor of the same table: its reads come from the file
    reader.tableName = dao.tableName;
    reader.columnNames = dao.columnNames;
    reader.columnTypes = dao.columnTypes;
    const auto copyMatchesFile = [&](const std::string& what) {
        // Taken by value before the reader goes to the file, so the comparison sees the copy as
        // the write left it.
        const std::vector<Row> copy = dao.cachedRows();
        EXPECT_EQ(copy, reader.getAllDBData()) << what;
    };
    // The file converts a value by the type of its column, and the copy has to do the same: the
    // text 07 becomes the integer 7 in an INTEGER column, a list does not look like a number and
    // stays text, and a number in a TEXT column becomes its digits.
    const struct { const char* what; SQLiteDAO::Assignments set; const char* stored; } cases[] = {
        {"a number into an INTEGER column", {{"amount", 480LL}}, "480"},
        {"a number into a TEXT column", {{"note", 1767227100LL}}, "1767227100"},
        {"a list into an INTEGER column", {{"kind", std::string("0,1,0,0,0")}}, "0,1,0,0,0"},
        {"a text that reads as a number into an INTEGER column", {{"kind", std::string("07")}}, "7"},
        {"a text with a quote", {{"name", std::string("it's")}}, "it's"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dao.updateBound(c.set, "id", 1), 0) << c.what;
        EXPECT_EQ(store.value("select " + c.set.front().first + " from sample where id = 1"), c.stored) << c.what;
        copyMatchesFile(c.what);
    }
    EXPECT_EQ(dao.updateBound({{"amount", 5LL}}, "kind", 5), 0);
    copyMatchesFile("two rows changed by a non-id key");
    EXPECT_EQ(dao.updateBound({{"missing", 5LL}}, "id", 1), SQLITE_ERROR);
    copyMatchesFile("a failed update");

    EXPECT_EQ(dao.deleteBound("id", 3), 0);
    // Deleting a row that does not exist is a success that changes nothing, not an error.
    EXPECT_EQ(dao.deleteBound("id", 9), 0);
    copyMatchesFile("deletes by id, one of a missing row");
    // SQLite compares the number 0 with a TEXT column as the text 0, which no name equals, so
    // nothing goes. A copy that turned names into numbers would read gold as 0 and drop its row.
    EXPECT_EQ(dao.deleteBound("name", 0), 0);
    copyMatchesFile("a delete by a text column");
    {
        Transaction t;
        // Neither write is committed. Leaving the scope must bring back the old amount and the
        // deleted row 2 in the copy as well, which the count of 2 confirms.
        EXPECT_EQ(dao.updateBound({{"amount", 1LL}}, "id", 1), 0);
        EXPECT_EQ(dao.deleteBound("id", 2), 0);
        EXPECT_EQ(dao.getOneDataById(1, "amount"), "1");
    }
    copyMatchesFile("after the rollback");
    EXPECT_EQ(dao.countAllData(), 2);
}

// A statement an operation leaves open ends with it, also after a Transaction has run.
TEST_F(SQLiteDAOTest, NoStatementOutlivesItsOperation) {
    {
        Transaction t;
        EXPECT_EQ(t.commit(), 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(dao.SQLiteOpen(&db), 0);
    // Left open on purpose and never finalized here: SQLiteClose has to do it. Finalizing it
    // afterwards would free it a second time.
    sqlite3_stmt* left = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select count(*) from sample", -1, &left, nullptr), SQLITE_OK);
    dao.SQLiteClose(db);
    EXPECT_EQ(statementsOn(db), 0);
}

TEST_F(SQLiteDAOTest, ConditionReadsCompareTexts) {
    fill();
    // The single read gives the first match, row 1, as a list of values in column order, so index
    // 1 is its name.
    EXPECT_EQ(dao.getDataByCondition({"kind"}, {"5"})[1], "shell");
    EXPECT_EQ(dao.getMultiDataByCondition({"kind"}, {"5"}).size(), 2u);
    EXPECT_EQ(dao.countDataByCondition({"kind", "name"}, {"5", "gold"}), 1);
    // The two reads report no match differently: the single one gives a row holding one empty
    // text, the multiple one gives no rows.
    EXPECT_EQ(dao.getDataByCondition({"kind"}, {"05"}), Row{""}) << "05 is not the text 5";
    EXPECT_TRUE(dao.getMultiDataByCondition({"kind"}, {"9"}).empty());
}

TEST_F(SQLiteDAOTest, ReadsOutsideTheContractGiveEmptyValues) {
    fill();
    EXPECT_EQ(dao.Name2Num("missing"), -1);
    EXPECT_EQ(dao.Num2Name(-1), "");
    EXPECT_EQ(dao.Num2Name(2), "amount");
    // An unknown id gives one empty text per column, so indexing by column still works, while a
    // failed condition read below gives a row of just one. Ids 0 and 4 lie on either side of the
    // stored 1 to 3.
    EXPECT_EQ(dao.getDataById(0), Row(5, ""));
    EXPECT_EQ(dao.getDataById(4), Row(5, ""));
    EXPECT_EQ(dao.getOneDataById(9, "name"), "");
    EXPECT_EQ(dao.getOneDataById(1, "missing"), "");
    EXPECT_EQ(dao.getDataByCondition({"missing"}, {"5"}), Row{""});
    EXPECT_EQ(dao.getDataByCondition({"kind", "name"}, {"5"}), Row{""}) << "lists of different length";
    EXPECT_EQ(dao.getDataByCondition({}, {}), Row{""});
}

TEST_F(SQLiteDAOTest, SentenceReadsGoToTheFile) {
    fill();
    EXPECT_EQ(dao.countDataBySentence("kind = 5"), 2);
    // The rows come back as one flat list of values: 2 rows of 5 columns make 10.
    EXPECT_EQ(dao.getDataBySentence("kind = 5").size(), 10u);
    SQLiteDAO missing;
    missing.tableName = "nothing";
    missing.columnNames = {"id"};
    missing.columnTypes = {SQLiteDAO::kIdType};
    // A table that does not exist reads the same as an empty one, so a caller cannot tell the two
    // apart by these results.
    EXPECT_EQ(missing.countAllDBData(), 0);
    EXPECT_TRUE(missing.getAllDBData().empty());
}

TEST_F(SQLiteDAOTest, QuotedTextIsStoredIntactAndChangesNoStatement) {
    fill();
    // Without quoting, the first quote would end the literal and the rest would be read as SQL.
    // quoteText doubles each inner quote and adds the outer pair, so the text returns unchanged
    // and all three rows remain.
    const std::string tricky = "it's'); DELETE FROM sample; --";
    EXPECT_EQ(SQLiteDAO::quoteText("a'b"), "'a''b'");
    EXPECT_EQ(dao.updateData("note = " + SQLiteDAO::quoteText(tricky), "id = 2"), 0);
    EXPECT_EQ(dao.getOneDataById(2, "note"), tricky);
    EXPECT_EQ(store.value("select count(*) from sample"), "3");
}

TEST_F(SQLiteDAOTest, BulkLoadInsertsEveryRowOrNone) {
    // The load takes texts and converts them by column type: x60 and abc do not read as numbers
    // and are stored as 0 in INTEGER columns.
    dao.setRows({{"1", "shell", "600", "it's", "5"}, {"2", "gold", "x60", "b", "abc"}});
    EXPECT_EQ(dao.insertParseData(), 0);
    EXPECT_EQ(store.query("select * from sample order by id"),
              (std::vector<std::vector<std::string>>{{"1", "shell", "600", "it's", "5"}, {"2", "gold", "0", "b", "0"}}));

    // The good row comes first, so the load fails only after one insert has succeeded and has to
    // undo it. The result is a plain 1 and not an SQLite code.
    dao.setRows({{"3", "new", "1", "c", "1"}, {"1", "duplicate", "1", "d", "1"}});
    EXPECT_EQ(dao.insertParseData(), 1);
    EXPECT_EQ(store.value("select count(*) from sample"), "2") << "row 3 went with the failed load";
}

// Every way an operation ends (a load that lands, fails on a row, or cannot even prepare; a read
// of a table that is not there) leaves no statement and no open transaction behind.
TEST_F(SQLiteDAOTest, EveryOperationEndsWhole) {
    SQLiteDAO missing;
    missing.tableName = "nothing";
    missing.columnNames = {"id"};
    missing.columnTypes = {SQLiteDAO::kIdType};
    missing.setRows({{"1"}});
    struct Case { const char* name; std::function<int()> run; int result; };
    // The order matters, as the cases share one table: the first stores row 1, and the later
    // failing writes to this table collide with it. The lambdas run only in the loop below.
    const Case cases[] = {
        {"load lands", [&] { dao.setRows({{"1", "a", "1", "b", "1"}}); return dao.insertParseData(); }, 0},
        {"load fails on a row", [&] { dao.setRows({{"2", "a", "1", "b", "1"}, {"1", "again", "1", "b", "1"}}); return dao.insertParseData(); }, 1},
        {"load cannot prepare", [&] { return missing.insertParseData(); }, 1},
        {"count of a missing table", [&] { return missing.countAllDBData(); }, 0},
        {"write that fails", [&] { return dao.insertData("id,name,amount,note,kind", "1,'x',1,'y',1"); }, SQLITE_CONSTRAINT},
        {"bound write that fails", [&] { return dao.insertValues({"id", "name"}, {"1", "x"}); }, SQLITE_CONSTRAINT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), c.result) << c.name;
        EXPECT_EQ(statementsOn(connection(dao)), 0) << c.name;
        EXPECT_FALSE(Database::getInstance().inTransaction()) << c.name;
    }
    // Only the row of the first case is left; row 2 of the failed load was undone with it.
    EXPECT_EQ(store.value("select count(*) from sample"), "1");
}

TEST_F(SQLiteDAOTest, BulkLoadJoinsAnEnclosingTransaction) {
    {
        Transaction t;
        dao.setRows({{"1", "shell", "600", "a", "5"}});
        EXPECT_EQ(dao.insertParseData(), 0);
        dao.setRows({{"2", "gold", "60", "b", "5"}, {"1", "duplicate", "1", "d", "1"}});
        EXPECT_EQ(dao.insertParseData(), 1) << "its ROLLBACK undoes its own part only";
        // Counted on the connection that holds the open transaction, so it sees the uncommitted
        // row 1 of the first load, while row 2 went with the failed second one.
        EXPECT_EQ(dao.countAllDBData(), 1);
        EXPECT_EQ(t.commit(), 0);
    }
    EXPECT_EQ(store.query("select id from sample"), (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(SQLiteDAOTest, TransactionRollsBackUnlessCommitted) {
    fill();
    {
        Transaction t;
        dao.updateData("amount = 1", "id = 1");
        EXPECT_EQ(dao.getOneDataById(1, "amount"), "1");
    }
    EXPECT_EQ(dao.getOneDataById(1, "amount"), "600") << "the copy follows the rollback";
    EXPECT_EQ(store.value("select amount from sample where id = 1"), "600");
    {
        Transaction outer;
        dao.updateData("amount = 2", "id = 1");
        {
            Transaction inner;
            // Without a commit the inner scope goes back to its own savepoint: row 2 returns to
            // 60, while the outer change to row 1 stays pending.
            dao.updateData("amount = 3", "id = 2");
        }   // the inner part alone is undone
        {
            Transaction inner;
            dao.updateData("amount = 4", "id = 3");
            EXPECT_EQ(inner.commit(), 0);
        }
        // The store does not see uncommitted changes, so it still reads 600 although row 1 is
        // already 2 inside the transaction.
        EXPECT_EQ(store.value("select amount from sample where id = 1"), "600") << "nothing lands before the outer commit";
        EXPECT_EQ(outer.commit(), 0);
    }
    EXPECT_EQ(store.query("select amount from sample order by id"),
              (std::vector<std::vector<std::string>>{{"2"}, {"60"}, {"4"}}));
}

// An operation that runs others inside its own transaction (as the bulk load's callers may)
// keeps that transaction and its statement when the inner ones end.
TEST_F(SQLiteDAOTest, OperationsInsideAnOperationKeepItsTransaction) {
    sqlite3* db = nullptr;
    ASSERT_EQ(dao.SQLiteOpen(&db), 0);
    // Opens the transaction by hand, in the role of an operation that calls others. The inner
    // insert and count must join it and neither commit nor end its statement.
    ASSERT_EQ(Database::getInstance().beginOperation(db), 0);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO sample (id,name,amount,note,kind) VALUES (1,'a',1,'b',1);", -1, &stmt, nullptr), 0);
    EXPECT_EQ(dao.insertData("id,name,amount,note,kind", "2,'inner',1,'b',1"), 0);
    // Only the inner row is there: the outer insert is prepared but has not been run yet.
    EXPECT_EQ(dao.countAllDBData(), 1);
    EXPECT_EQ(dao.execSQL(db, stmt, nullptr), SQLITE_DONE) << "the statement outlived the inner operations";
    EXPECT_EQ(dao.execCommit(db, stmt, nullptr), 0);
    // Finalize before the close, because SQLiteClose ends statements still open and the pointer
    // would then be finalized twice.
    sqlite3_finalize(stmt);
    dao.SQLiteClose(db);
    EXPECT_EQ(store.value("select count(*) from sample"), "2");
}

TEST_F(SQLiteDAOTest, DroppedTableIsEmptyAndCanBeCreatedAgain) {
    fill();
    EXPECT_EQ(dao.dropTable(), 0);
    // The first count reads the copy and the second the file; dropping the table must empty both.
    EXPECT_EQ(dao.countAllData(), 0);
    EXPECT_EQ(dao.countAllDBData(), 0);
    EXPECT_EQ(dao.createTable(), 0);
    EXPECT_EQ(dao.insertData("id,name,amount,note,kind", "1,'x',1,'y',1"), 0);
}

TEST_F(SQLiteDAOTest, FileCannotBeReadWithoutTheKey) {
    fill();
    EXPECT_EQ(store.value("select name from sample where id = 1"), "shell");
    EXPECT_TRUE(store.query("select name from sample", "").empty());
    EXPECT_TRUE(store.query("select name from sample", std::string(40, 'A')).empty());
    sqlite3* plain = nullptr;
    // Opening succeeds even without a key, because SQLite does not read the file until the first
    // statement. That statement then finds no valid database header and fails.
    ASSERT_EQ(sqlite3_open_v2(store.dbPath().c_str(), &plain, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(plain, "select count(*) from sqlite_master", nullptr, nullptr, nullptr), SQLITE_NOTADB);
    sqlite3_close_v2(plain);
}

} // namespace
