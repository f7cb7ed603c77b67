/*
 * Records the toys the player owns, where owning means having a row with the toy's tag.
 * isPurchasableToy() checks balance and ownership; purchaseToy() checks neither, so it relies on
 * the caller having asked first. A purchase changes the status row and adds a row here.
 */
#include "data/UserToyDAO.h"

#include "base/EnumList.h"
#include "data/GameTables.h"
#include "data/ToyDAO.h"
#include "data/Transaction.h"
#include "data/UserStatusDAO.h"

void UserToyDAO::initParam() {
    declare(GameTables::userToy);
    createTable();
}

int UserToyDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// A new player owns no toy.
void UserToyDAO::insertInitData() {}

bool UserToyDAO::isPurchasableToy(int toyId) {
    ToyDAO* toys = ToyDAO::getInstance();
    const Row toy = toys->getDataById(toyId);
    if (isMissing(toy)) return false;   // no such toy
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const Row balances = status->getDataById(1);
    const int balance = status->intOf(balances, toys->intOf(toy, "price_kind") != 0 ? "gold_shell" : "normal_shell");
    // Rows hold tags, so the master id is converted before looking for an owned toy; one already
    // owned is refused however many shells there are.
    return balance >= toys->intOf(toy, "price") &&
           countDataByCondition({"toy_id"}, {std::to_string(EnumList::toyTag(toyId))}) == 0;
}

// Paying and owning land together: a purchase cut short leaves both undone.
int UserToyDAO::purchaseToy(int toyId) {
    ToyDAO* toys = ToyDAO::getInstance();
    const Row toy = toys->getDataById(toyId);
    if (isMissing(toy)) return 1;
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const char* kind = toys->intOf(toy, "price_kind") != 0 ? "gold_shell" : "normal_shell";
    const int balance = status->intOf(status->getDataById(1), kind);

    Transaction purchase;
    // A balance of 600 and a price of 200 store 400. If this write fails, commit() refuses and the
    // toy is not added either.
    status->updateData(std::string(kind) + " =" + std::to_string(balance - toys->intOf(toy, "price")), "id = 1");
    insertData("toy_id", toys->valueOf(toy, "toy_tag"));
    return purchase.commit();
}
