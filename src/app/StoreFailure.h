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
// `store_failed_title` and `store_failed_message` (defaults below), and for a file written by a
// newer version of the game (StoreStatus kNewerFile), which asks the player to update instead,
// `store_newer_title` and `store_newer_message`. An upgrade that could not land
// (kUpgradeFailed, a full disk) is told as a store that cannot open: the file was left as it
// was and the next start tries again.

#include "data/StoreStatus.h"

#include <string>

class StoreFailure {
public:
    static void report(const StoreStatus& status);       // the error stream's line, then the message box
    static std::string title(const StoreStatus& status);    // store_failed_title, default "游戏数据打不开"; store_newer_title "请更新游戏"
    static std::string message(const StoreStatus& status);  // store_failed_message; store_newer_message
};
