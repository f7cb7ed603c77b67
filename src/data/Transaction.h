#pragma once
// A unit of work on the game database that lands whole or not at all:
//
//     Transaction t;                 // BEGIN, or a savepoint inside an enclosing Transaction
//     UserStatusDAO::getInstance()->updateData("gold_shell = 10", "id = 1");
//     UserToyDAO::getInstance()->insertData("toy_id", "2004");
//     if (const int rc = t.commit(); rc != 0) return rc;   // nothing of it is in the file
//
// Without a commit the destructor rolls everything back. A write that fails inside the unit
// (a full disk, a constraint) makes commit() refuse: everything is rolled back and the failed
// write's code returned, so half a unit never lands. The enclosing Transaction is refused too.
//
// A failure the caller expects is given a savepoint of its own and rolled back there, which
// leaves the enclosing unit clean (the import's first rows, where a key may already be there):
//
//     for (...) {
//         Transaction row;
//         if (insertData(columns, values) != 0) continue;   // already there: rolled back alone
//         if (const int rc = row.commit(); rc != 0) return rc;
//     }
//
// Table operations inside join it; an operation's own BEGIN/COMMIT and its ROLLBACK after a failed
// step act on its part only. A nested Transaction's commit joins the enclosing one, which still
// decides whether anything reaches the file: publish what the unit changed (to memory, to the
// screen) only after the outermost commit returned 0.

class Transaction {
public:
    Transaction();                 // opens the level; status() says whether that worked
    ~Transaction();                // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // 0 when committed (or joined the enclosing scope); else why nothing of the unit landed: the
    // code of a write that failed inside it, of the commit, or of the opening.
    [[nodiscard]] int commit();
    int status() const;            // 0 when the level was opened

private:
    long id_ = 0;
    bool outermost_ = false;
    bool done_ = false;
    int status_ = 0;
    int result_ = 0;               // what commit() returned once the level ended
};
