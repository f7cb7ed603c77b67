#pragma once
// What the player is told when the data folder cannot be opened (simulation/DataFolder.h): the
// game cannot start, the file was left exactly as it was, and a player who started the game from
// an icon must still see why. The platform's message box shows a Chinese title and text, never a
// path or a key; the status's own sentence (which names the file) goes to the error stream, for
// whoever runs the game from a terminal or headless. The game ends once the box is closed.
//
//     const StoreStatus status = DataFolder::open(folder);
//     if (!status.ok()) { StoreFailure::report(status); return false; }
//
// Every way the open can fail goes through here; the texts are the settings
// `store_failed_title` and `store_failed_message` (defaults below).

#include "data/StoreStatus.h"

#include <string>

class StoreFailure {
public:
    static void report(const StoreStatus& status);       // the error stream's line, then the message box
    static std::string title(const StoreStatus& status);    // store_failed_title, default "游戏数据打不开"
    static std::string message(const StoreStatus& status);  // store_failed_message
};
