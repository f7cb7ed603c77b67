#pragma once
// Accessor of `userFood`: the foods the player holds (one row per food kind, id = food id).

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserFoodDAO : public SQLiteDAO, public Singleton<UserFoodDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it and writes the first rows
    void insertInitData();                // writes the first rows (failures are passed over)

    // --- foods (foodId = master id 1..3; rows hold the tag, 3000 + id) ---
    bool isPurchasableFood(int foodId);   // affordable in its price kind
    // Pays and adds servings (3 of food 2, else 1), together: 0 when both landed, else the code
    // of why neither did (1: no such food).
    [[nodiscard]] int purchaseFood(int foodId);
    int getPuttingFoodId();               // id of the served food's row, 0 when none is served
    [[nodiscard]] int setNewFood(int foodTag);   // serves the food (one serving used, the bowl full from now): 0, or why nothing changed

private:
    friend class Singleton<UserFoodDAO>;
    UserFoodDAO() = default;
};
