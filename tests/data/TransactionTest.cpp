// A unit of work with a failed write inside commits nothing: the commit refuses, returns the
// failed write's code, and the file and the in-memory copy keep what they held before. A failure
// rolled back on its own savepoint on purpose (a row that may already be there) leaves the unit
// whole.
//
// Story: a purchase whose second write failed used to commit its first one, so the player paid
// for a toy the file never recorded.

#include "data/SQLiteDAO.h"
#include "data/Transaction.h"
#include "support/GameStore.h"

#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dao.tableName = "sample";
        dao.columnNames = {"id", "name", "amount"};
        dao.columnTypes = {SQLiteDAO::kIdType, SQLiteDAO::kTextType, SQLiteDAO::kIntegerType};
        ASSERT_EQ(dao.createTable(), 0);
        ASSERT_EQ(dao.insertData("id,name,amount", "1,'shell',600"), 0);
        ASSERT_EQ(dao.insertData("id,name,amount", "2,'gold',60"), 0);
    }
    Rows inFile() { return store.query("select id, name, amount from sample order by id"); }
    Rows inCopy() {
        Rows rows;
        for (const Row& row : dao.cachedRows()) rows.push_back(row);
        return rows;
    }
    testsupport::GameStore store;
    SQLiteDAO dao;
};

const Rows kBefore = {{"1", "shell", "600"}, {"2", "gold", "60"}};

TEST_F(TransactionTest, AFailedWriteInsideRefusesTheCommit) {
    struct Case {
        const char* name;
        std::function<void(SQLiteDAO&)> work;   // runs inside the unit
        bool commits;
        Rows after;
    };
    const Case cases[] = {
        {"failed insert (a key already there), then a good update",
         [](SQLiteDAO& d) {
             EXPECT_EQ(d.updateData("amount = 480", "id = 1"), 0);
             EXPECT_EQ(d.insertData("id,name,amount", "2,'again',1"), SQLITE_CONSTRAINT);
             EXPECT_EQ(d.updateData("amount = 70", "id = 2"), 0);
         },
         false, kBefore},
        {"failed update (a NOT NULL column set to NULL) after a good insert",
         [](SQLiteDAO& d) {
             EXPECT_EQ(d.insertData("id,name,amount", "3,'food',1"), 0);
             EXPECT_EQ(d.updateData("name = NULL", "id = 1"), SQLITE_CONSTRAINT);
         },
         false, kBefore},
        {"failed update (no such column)",
         [](SQLiteDAO& d) {
             EXPECT_EQ(d.updateData("amount = 1", "id = 1"), 0);
             EXPECT_EQ(d.updateData("colour = 1", "id = 2"), SQLITE_ERROR);
         },
         false, kBefore},
        {"nested savepoint whose failure is committed: both levels refuse",
         [](SQLiteDAO& d) {
             EXPECT_EQ(d.updateData("amount = 1", "id = 1"), 0);
             Transaction inner;
             EXPECT_EQ(d.insertData("id,name,amount", "1,'again',1"), SQLITE_CONSTRAINT);
             EXPECT_EQ(inner.commit(), SQLITE_CONSTRAINT);
         },
         false, kBefore},
        {"nested savepoint rolled back on purpose: the rest of the unit lands",
         [](SQLiteDAO& d) {
             EXPECT_EQ(d.updateData("amount = 1", "id = 1"), 0);
             {
                 Transaction expected;   // a key that may be there already
                 EXPECT_EQ(d.insertData("id,name,amount", "2,'again',1"), SQLITE_CONSTRAINT);
             }
             EXPECT_EQ(d.insertData("id,name,amount", "3,'food',3"), 0);
         },
         true, {{"1", "shell", "1"}, {"2", "gold", "60"}, {"3", "food", "3"}}},
        {"nested savepoint committed cleanly joins the unit",
         [](SQLiteDAO& d) {
             Transaction inner;
             EXPECT_EQ(d.updateData("amount = 2", "id = 2"), 0);
             EXPECT_EQ(inner.commit(), 0);
         },
         true, {{"1", "shell", "600"}, {"2", "gold", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(dao.dropTable(), 0);
        SetUp();
        {
            Transaction unit;
            c.work(dao);
            const int rc = unit.commit();
            if (c.commits) EXPECT_EQ(rc, 0);
            else EXPECT_NE(rc, 0);
            EXPECT_EQ(unit.commit(), rc) << "asking again gives the same answer";
        }
        EXPECT_EQ(inFile(), c.after);
        EXPECT_EQ(inCopy(), c.after) << "the in-memory copy follows the file";
        EXPECT_EQ(dao.updateData("amount = amount", "id = 1"), 0) << "the next write works as ever";
    }
}

// The refusal names the failed write: a full disk reads as a full disk, a key as a constraint.
TEST_F(TransactionTest, TheRefusalGivesTheFailedWritesCode) {
    Transaction unit;
    EXPECT_EQ(dao.insertData("id,name,amount", "1,'again',1"), SQLITE_CONSTRAINT);
    EXPECT_EQ(unit.commit(), SQLITE_CONSTRAINT);
}

} // namespace

// Transactions nest by scope; one that ends while a Transaction opened inside it is still open
// breaks that rule, which the strict test main turns into an abort naming it.
TEST_F(TransactionTest, EndingAroundAnOpenInnerTransactionIsABrokenRule) {
    EXPECT_DEATH(
        {
            auto outer = std::make_unique<Transaction>();
            auto inner = std::make_unique<Transaction>();
            outer.reset();
        },
        "a Transaction ends after the Transactions opened inside it");
}
