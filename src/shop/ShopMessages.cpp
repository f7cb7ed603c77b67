/*
 * Turns a write's result code into yes or no, logging any nonzero code.
 */
#include "shop/ShopMessages.h"

#include "engine/base/Log.h"

#include <string>

bool ShopMessages::saved(int result) {
    if (result == 0) return true;
    engine::Log::info("shop", "a write did not reach the file (" + std::to_string(result) + "): the screen keeps what the file holds");
    return false;
}
