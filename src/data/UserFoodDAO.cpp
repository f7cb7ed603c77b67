/*
 * Keeps the player's stock of foods and which one is being served. Buying takes price and tag from
 * the food master, then changes the shells in the status row and the stock here in one
 * Transaction. Serving likewise changes the stock and the status row's bowl level and time
 * together.
 */
#include "data/UserFoodDAO.h"

#include "data/FoodDAO.h"
#include "data/GameTables.h"
#include "data/Transaction.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"

void UserFoodDAO::initParam() {
    declare(GameTables::userFood);
    createTable();
}

int UserFoodDAO::createTable() {
    // Rows already present are the player's stock, so the first rows are not written again.
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// Food 3001 never runs out (a negative count) and is served from the start.
void UserFoodDAO::insertInitData() {
    // Ids are given so that a food's master id finds its row: id 2 holds tag 3002.
    insertData("id, food_id,have_num,is_put", "1,3001,-1,1");
    insertData("id, food_id,have_num,is_put", "2,3002,0,0");
    insertData("id, food_id,have_num,is_put", "3,3003,0,0");
}

namespace {
constexpr int kFoodSoldThreeAtATime = 2;
}

bool UserFoodDAO::isPurchasableFood(int foodId) {
    FoodDAO* foods = FoodDAO::getInstance();
    const Row food = foods->getDataById(foodId);
    if (isMissing(food)) return false;   // no such food
    UserStatusDAO* status = UserStatusDAO::getInstance();
    // Any nonzero price_kind means gold shells; a balance equal to the price is enough.
    const int balance = status->intOf(status->getDataById(1), foods->intOf(food, "price_kind") != 0 ? "gold_shell" : "normal_shell");
    return balance >= foods->intOf(food, "price");
}

// Paying and the new servings land together: a purchase cut short leaves both undone.
int UserFoodDAO::purchaseFood(int foodId) {
    FoodDAO* foods = FoodDAO::getInstance();
    const Row food = foods->getDataById(foodId);
    if (isMissing(food)) return 1;
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const char* kind = foods->intOf(food, "price_kind") != 0 ? "gold_shell" : "normal_shell";
    const int balance = status->intOf(status->getDataById(1), kind);
    const std::string foodTag = foods->valueOf(food, "food_tag");

    Transaction purchase;
    // The balance is not checked here, so ask isPurchasableFood() first. Write results are not
    // looked at because commit() returns a failed write's code.
    status->updateData(std::string(kind) + " = " + std::to_string(balance - foods->intOf(food, "price")), "id = 1");
    const Row held = getDataById(foodId);
    if (!isMissing(held)) {
        // With 4 servings held, food 2 goes to 7 and another food to 5.
        const int added = foodId == kFoodSoldThreeAtATime ? 3 : 1;
        updateData("have_num = " + std::to_string(intOf(held, "have_num") + added), "food_id = " + foodTag);
    } else {
        insertData("food_id, have_num, is_put", foodTag + ", 1, 0");
    }
    return purchase.commit();
}

int UserFoodDAO::getPuttingFoodId() { return intOf(getDataByCondition({"is_put"}, {"1"}), "id"); }

int UserFoodDAO::setNewFood(int foodTag) {
    const std::string tag = std::to_string(foodTag);
    Transaction serve;
    const Row served = getDataByCondition({"is_put"}, {"1"});
    // The old food is cleared first, so serving the same food again still ends with is_put 1.
    if (!isMissing(served)) updateData("is_put = 0", "id = " + valueOf(served, "id"));
    const Row chosen = getDataByCondition({"food_id"}, {tag});
    // Food 3001 goes from -1 to -2, which is still negative, so it never runs out.
    updateData("have_num = " + std::to_string(intOf(chosen, "have_num") - 1) + ", is_put = 1", "food_id = " + tag);
    UserStatusDAO::getInstance()->updateData("food_rest = 100, putting_food_time = " + std::to_string(engine::Clock::now()),
                                             "id = 1");
    return serve.commit();
}
