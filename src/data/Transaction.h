#pragma once
// A unit of work on the game database that lands whole or not at all:
//
//     Transaction t;                 // BEGIN, or a savepoint inside an enclosing Transaction
//     UserStatusDAO::getInstance()->updateData("gold_shell = 10", "id = 1");
//     UserToyDAO::getInstance()->insertData("toy_id", "2004");
//     t.commit();                    // without it, the destructor rolls everything back
//
// Table operations inside join it; an operation's own BEGIN/COMMIT and its ROLLBACK after a failed
// step act on its part only. A nested Transaction's commit joins the enclosing one, which still
// decides whether anything reaches the file.

class Transaction {
public:
    Transaction();                 // opens the level; status() says whether that worked
    ~Transaction();                // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int commit();                  // 0 when committed (or joined the enclosing scope), else the database's code
    int status() const;            // 0 when the level was opened

private:
    long id_ = 0;
    bool outermost_ = false;
    bool done_ = false;
    int status_ = 0;
};
