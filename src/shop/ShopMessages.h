#pragma once
// What the shop and the placing screens tell the player when a write did not reach the file.

class ShopMessages {
public:
    static bool saved(int result);   // true for 0; otherwise the player is told nothing was saved
};
