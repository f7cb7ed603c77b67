#pragma once
// What start-up of the data store came to: 0 and no text when the game data can be used,
// otherwise the database's code and a sentence the start-up screen can show.

#include <string>

struct StoreStatus {
    int code = 0;              // 0, or the SQLite result code of the failure
    std::string message;       // for the player; empty when fine

    bool ok() const { return code == 0; }
};
